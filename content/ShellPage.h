#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/display/SimpleButton.h"
#include "pages/PageInterface.h"

namespace content {

// A button of a page shell: a press plays the button sound through the stage and runs its action.
class ShellButton : public Norvane::Core::Display::SimpleButton {
  public:
    std::function<void()> action;

    void Pressed();

  protected:
    void Start() override;
};

// A stand-in page: a background, a caption naming it and buttons that move between the shells, so
// the page flow can be seen and driven before the real pages exist. Its content is built at OnInit,
// before the page slides in.
class ShellPage : public PageInterface {
  public:
    struct Button {
        std::string region;
        std::string caption;
        // Design point of the button's centre on the page.
        float x;
        float y;
        std::function<void(ShellPage&)> press;
    };

    std::string caption;
    std::string background;
    std::vector<Button> buttons;
    // Runs once, at the shell's first OnShow.
    std::function<void(ShellPage&)> firstShown;

    void OnInit(int index) override;
    void OnShow(std::shared_ptr<engine::ParamMap> Para) override;

    // The parameters of the last OnShow.
    const std::shared_ptr<engine::ParamMap>& shownWith() const { return shownWith_; }

  private:
    void Build(Stage& stage);
    void AddCaption(Stage& stage, Norvane::Core::Display::DisplayObjectContainer& holder,
                    const std::string& text, float x, float y);
    void AddButton(Stage& stage, const Button& button);

    std::shared_ptr<engine::ParamMap> shownWith_;
};

}  // namespace content
