/*
 * Writes the label and opens the window in Init, starts the timed stay in WindowsIn and passes
 * control on in WindowsOut.
 */
#include "pages/NoMoreLink.h"

#include "core/fonts/ImageText.h"

using Norvane::Core::Fonts::ImageText;

void NoMoreLink::Init() {
    AddLabel(NoMoreTxt.get(), "No More Link!! ", NoticeLabelOptions(ImageText::alignCenter));
    WindowsBase::Init(0, nullptr);
}

void NoMoreLink::WindowsIn(const std::string& /*para*/) {
    HideAfter(kStayTime);
}

void NoMoreLink::WindowsOut(const std::string& /*Type*/) {
    HandToPage("CloseNoMore");
}
