/*
 * Fills the level tip with its number and label, keeps it for kStayTime once it is in place, then
 * hands over to the game page.
 */
#include "pages/LevelTipScript.h"

#include "core/fonts/ImageText.h"

using Norvane::Core::Fonts::ImageText;

void LevelTipScript::Init(int Num) {
    ShowNumber(LevelNum.get(), Num);
    AddLabel(levelTxt.get(), "Level ", NoticeLabelOptions(ImageText::alignRight));
    WindowsBase::Init(0, nullptr);
}

void LevelTipScript::WindowsIn(const std::string& /*para*/) {
    HideAfter(kStayTime);
}

void LevelTipScript::WindowsOut(const std::string& /*Type*/) {
    HandToPage("LevelTipCloseHandle");
}

void LevelTipScript::Dispose() {
    clearEvents();
    GameWindow::Dispose();
}
