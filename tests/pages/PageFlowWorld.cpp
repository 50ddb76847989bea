/*
 * Builds the stage that page-flow tests run on and records what its pages do. The constructor
 * resets the global state, then sets up the camera, the stage with its templates and a sound
 * recorder, all before the first frame starts the stage. From then on the recording pages append
 * each operation to the static journal, which tests compare as plain text.
 */
#include "tests/pages/PageFlowWorld.h"
#include "pages/RunState.h"

#include <cmath>
#include <stdexcept>

#include "content/SharedTemplates.h"
#include "content/StageTemplates.h"
#include "content/WindowTemplates.h"
#include "pages/PageEffectsManager.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"

namespace pagestest {

namespace {

engine::Prefab<PageInterface> RecordingTemplate(const std::string& name) {
    // The name is captured by value because the builder runs later, when the stage makes the page.
    return engine::Prefab<PageInterface>(name, [name](engine::Node& root) -> PageInterface& {
        auto& page = root.AddComponent<RecordingPage>();
        page.PageName = name;
        return page;
    });
}

// Needs a map that is not null; an empty one gives "{}". Entries follow each other without a
// separator, text as it is and other values as numbers.
std::string Describe(const std::shared_ptr<engine::ParamMap>& map) {
    std::string text = "{";
    for (const auto& [key, value] : *map) {
        text += key + "=" + value.AsString().value_or(std::to_string(value.AsNumber().value_or(0)));
    }
    return text + "}";
}

}  // namespace

void RecordingPage::OnInit(int index) {
    PageInterface::OnInit(index);
    PageFlowWorld::journal.push_back(PageName + ".OnInit(" + std::to_string(index) + ")");
}

void RecordingPage::OnShow(std::shared_ptr<engine::ParamMap> Para) {
    PageInterface::OnShow(Para);
    shownWith = Para;
    PageFlowWorld::journal.push_back(PageName + ".OnShow" + Describe(Para));
    // Throws only after the journal entry is written, so a failing OnShow still leaves its trace.
    if (PageName == PageFlowWorld::throwingPage) {
        throw std::runtime_error("no art");
    }
}

void RecordingPage::Dispose() {
    // A page already deleted adds no second entry when Dispose is called again.
    if (!deleted()) {
        PageFlowWorld::journal.push_back(PageName + ".Dispose");
    }
    PageInterface::Dispose();
}

PageFlowWorld::PageFlowWorld(int screenWidth, int screenHeight) : world(screenWidth, screenHeight) {
    RunState::Reset();
    AndroidInterface::currentActivity = &channel;
    journal.clear();
    throwingPage.clear();
    content::StageTemplates::SetSortingLayers(world.scene);
    camera_ = &content::StageTemplates::MakeCamera(world.scene);
    engine::Node& node = world.scene.CreateNode("GameStage");
    stage = &node.AddComponent<GameStage>(data);
    stage->emptyObject_link = content::SharedTemplates::emptyObject();
    stage->ImageText_link = content::SharedTemplates::imageText();
    stage->Tip_link = content::WindowTemplates::Tip_link();
    stage->PopAd_link = content::WindowTemplates::PopAd_link();
    stage->MessageBox_link = content::WindowTemplates::MessageBox_link();
    // The order sets the page numbers, counted from 1: the menu is 1 and the high-score page 4.
    stage->Pages = {RecordingTemplate("Menu"), RecordingTemplate("Game"), RecordingTemplate("Help"),
                    RecordingTemplate("High")};
    sound = &world.scene.CreateNode("Sound", &node).AddComponent<RecordingSound>();
    stage->Sound = sound;
}

PageFlowWorld::~PageFlowWorld() {
    // Runs before the members are destroyed, so the scene still exists during the reset.
    RunState::Reset();
}

PageInterface* PageFlowWorld::current() const {
    // Null until the first frame has started the stage.
    return stage->pageManager ? stage->pageManager->CurGameView.get() : nullptr;
}

RecordingPage* PageFlowWorld::currentRecording() const {
    // Also null when the current page is of another type, such as a real level page.
    return dynamic_cast<RecordingPage*>(current());
}

void PageFlowWorld::Run(float seconds) {
    // Rounds to the nearest frame at 60 a second, because cutting off the fraction could lose a
    // frame to float error.
    world.Frames(static_cast<int>(std::lround(seconds * 60)));
}

int PageFlowWorld::LogCount(const std::string& text) const {
    int count = 0;
    for (const std::string& line : world.log.Texts()) {
        // Counts lines, so a line holding the text twice counts once.
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace pagestest
