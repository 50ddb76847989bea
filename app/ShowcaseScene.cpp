/*
 * Builds a page of sample pieces and reacts to presses on them. The constructor sets up layers,
 * camera and sound, then has the view place its pieces at once; fitting the camera waits for the
 * view's Start. Presses come back through event listeners, which toggle a tile or log the button,
 * and the line is redrawn by GLdraw. In headless runs ScriptPointer, called once a frame, feeds
 * presses through the backend, aimed at the targets that Build returned.
 */
#include "app/ShowcaseScene.h"

#include <string>

#include "config/GameConfig.h"
#include "content/SharedTemplates.h"
#include "content/ShowcaseTemplates.h"
#include "content/SoundPlayers.h"
#include "content/StageTemplates.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/ScreenAdaptation.h"
#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "core/fonts/ImageText.h"
#include "engine/base/Clock.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pages/PageInterface.h"
#include "sound/SoundManage.h"

namespace {

using content::ShowcaseTemplates;
using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;
using Norvane::Core::Fonts::ImageText;

// Scripted taps fall on frames 40, 80, 120 and so on, well after the release of the one before.
constexpr int kTapEveryFrames = 40;

// The layout, in design units (480 x 800, y down).
constexpr float kCentreX = engine::DesignSpace::kWidth / 2;
constexpr float kTitleY = 55;
constexpr float kTitleScale = 1.5f;
constexpr int kTileColumns = 7;
constexpr float kTileSpacing = 64;
constexpr float kFirstTileRowY = 145;
constexpr float kHintY = 345;
constexpr float kHintScale = 1.2f;
constexpr float kDigitSpacing = 42;
constexpr float kFirstDigitRowY = 405;
constexpr float kDigitRowSpacing = 50;
constexpr float kDigitScale = 0.9f;
constexpr float kStripY = 595;
constexpr float kHeartX = 120;
constexpr float kBurstX = 360;
constexpr float kButtonY = 690;
constexpr float kButtonCaptionScale = 1.2f;
constexpr float kCaptionRowHeight = 25;
// Captions lie over the button, the button over everything else.
constexpr int kCaptionOrder = 2;
constexpr float kLineLeft = 40;
constexpr float kLineRight = 440;
constexpr float kLineY = 760;

// The crackling line: three jagged lines, each point but the two ends shaken up or down.
constexpr int kCrackleLines = 3;
constexpr int kCrackleSteps = 12;
constexpr float kCrackleJitter = 5;
constexpr engine::Color kCrackleColor{0.95f, 0.35f, 0.2f, 0.9f};

std::string FramePrefix(const engine::Scene& scene) {
    return "frame " + std::to_string(scene.clock().frameCount()) + ": ";
}

// The root of the showcase's display objects. To the screen adaptation it is the current page, so the
// crackling line is drawn after render through the adaptation's hook, as the game page draws its link
// lines. It is on no stage: it plays its sounds on the effects player it is given.
class ShowcaseView final : public PageInterface {
  public:
    ShowcaseView(ScreenAdaptation& adaptation, SoundManage& sound)
        : adaptation_(&adaptation), sound_(&sound) {}

    // Places every piece; returns what a scripted tap may hit, the tiles by kind and then the button.
    std::vector<engine::Ref<DisplayObject>> Build(const ShowcaseTemplates& templates);
    void GLdraw() override;

  protected:
    // The screen is known from the first frame on: the camera is fitted to it then, and the line drawn.
    void Start() override;

  private:
    // A tile and the look laid over it while selected. Whether `selected` is visible is the only
    // record of the selection.
    struct Tile {
        engine::Ref<DisplayObjectContainer> picture;
        engine::Ref<DisplayObject> selected;
    };

    void AddCaption(const char* font, const std::string& text, float x, float y, float scale);
    template <class T>
    T& Place(T& piece, float x, float y);
    void TilePressed(Event& event);
    void ButtonPressed();
    void ButtonReleased();

    engine::Ref<ScreenAdaptation> adaptation_;
    engine::Ref<SoundManage> sound_;
    // In order of kind, so an index here is the kind that TilePressed logs.
    std::vector<Tile> tiles_;
};

// Parent first, then position, because the point is counted from the view's origin. The piece
// comes back in its own type, so that the caller can go on with calls such as play.
template <class T>
T& ShowcaseView::Place(T& piece, float x, float y) {
    addChild(&piece);
    piece.SetFlashPostion(x, y);
    return piece;
}

// Runs once, from the scene's constructor, and fills tiles_ and the returned list in step: target
// n is tile n, and the button comes last. Pieces are made in the view's scene and handed to it as
// children.
std::vector<engine::Ref<DisplayObject>> ShowcaseView::Build(const ShowcaseTemplates& templates) {
    OnInit(0);
    // Children are placed from the design area's top-left corner.
    SetPostion(CoordinateSystem::FlashXToEngineX(0), CoordinateSystem::FlashYToEngineY(0));
    std::vector<engine::Ref<DisplayObject>> targets;

    Place(templates.background().Instantiate(scene()), CoordinateSystem::Flash_DesignWidth / 2,
          CoordinateSystem::Flash_DesignHeight / 2);
    AddCaption("font2", "TWIN PAWS", kCentreX, kTitleY, kTitleScale);

    // One handler serves all tiles, which is why TilePressed has to search for the tile by the
    // event's target.
    const auto pressed = DataEventHandlerFunction::Of<&ShowcaseView::TilePressed>(*this);
    const auto selectedLook = templates.tileSelected();
    for (int kind = 0; kind < ShowcaseTemplates::kTileKinds; ++kind) {
        // Columns lie evenly about the centre: with seven of them, column 0 is at 240 - 3 * 64 =
        // 48 and column 6 at 432. Kind 7 starts the second row, at y 145 + 64 = 209.
        const float x =
            kCentreX + (static_cast<float>(kind % kTileColumns) - (kTileColumns - 1) / 2.0f) * kTileSpacing;
        const float y = kFirstTileRowY + static_cast<float>(kind / kTileColumns) * kTileSpacing;
        DisplayObjectContainer& tile = Place(templates.tile(kind).Instantiate(scene()), x, y);
        DisplayObject& selected = selectedLook.Instantiate(scene());
        tile.addChild(&selected);
        selected.setVisible(false);
        tile.addEventListener(MouseEvent::MOUSE_DOWN, pressed);
        tiles_.push_back({&tile, &selected});
        targets.emplace_back(&tile);
    }

    AddCaption("font1", "LINK TWO OF A KIND!", kCentreX, kHintY, kHintScale);
    for (int set = 0; set < ShowcaseTemplates::kDigitSetCount; ++set) {
        for (int digit = 0; digit < ShowcaseTemplates::kDigits; ++digit) {
            // Half the span is taken off, so the row is centred whatever the number of digits; the
            // second set lies at y 405 + 50 = 455.
            const float x = kCentreX + (static_cast<float>(digit) - (ShowcaseTemplates::kDigits - 1) / 2.0f) *
                                           kDigitSpacing;
            DisplayObject& picture = Place(templates.digit(set, digit).Instantiate(scene()), x,
                                           kFirstDigitRowY + static_cast<float>(set) * kDigitRowSpacing);
            picture.setScale(kDigitScale);
        }
    }

    Place(templates.heart().Instantiate(scene()), kHeartX, kStripY).play();
    Place(templates.burst().Instantiate(scene()), kBurstX, kStripY).play();

    auto& button = Place(templates.playButton().Instantiate(scene()), kCentreX, kButtonY);
    button.addEventListener(MouseEvent::MOUSE_DOWN,
                            EventHandlerFunction::Of<&ShowcaseView::ButtonPressed>(*this));
    button.addEventListener(MouseEvent::MOUSE_UP,
                            EventHandlerFunction::Of<&ShowcaseView::ButtonReleased>(*this));
    // The caption is a child of the view, not of the button, and has to share the button's point
    // to lie on it.
    AddCaption("font2", "PLAY", kCentreX, kButtonY, kButtonCaptionScale);
    targets.emplace_back(&button);
    return targets;
}

// Does the work of Place by hand, because Init has to run between the adding and the moving.
void ShowcaseView::AddCaption(const char* font, const std::string& text, float x, float y, float scale) {
    ImageText& label = content::SharedTemplates::imageText().Instantiate(scene());
    addChild(&label);
    // Glyphs are placed from the text's position at Init, relative to the text itself: the text is
    // laid out at its parent's origin and moved into place afterwards, its row centred on the point.
    label.Init(font, text,
               engine::ParamMap::Make({{ImageText::Fonts_SortLayer, engine::DesignSpace::kUiLayer},
                                       {ImageText::Fonts_SortId, kCaptionOrder},
                                       {ImageText::Fonts_RowHeight, kCaptionRowHeight},
                                       {ImageText::Fonts_OffY, -kCaptionRowHeight / 2},
                                       {ImageText::Fonts_Align, ImageText::alignCenter},
                                       {ImageText::Fonts_Scale, scale}}));
    label.SetFlashPostion(x, y);
}

// The base page starts first, then the adaptation is fitted, and only then is drawing allowed.
// canDraw is static, so it is switched on for every ScreenAdaptation.
void ShowcaseView::Start() {
    PageInterface::Start();
    if (ScreenAdaptation* adaptation = adaptation_.get()) {
        adaptation->init();
    }
    OnShow(nullptr);
    ScreenAdaptation::canDraw = true;
}

// Each line is a strip of its own between Begin and End, with its own random shakes, drawn anew at
// each call, so it flickers.
void ShowcaseView::GLdraw() {
    engine::ImmediateDraw& draw = scene().immediate();
    // Not Random::Shared, which ScriptPointer picks its targets from: the number of frames drawn
    // must not shift the scripted taps.
    engine::Random& random = engine::Random::Cosmetic();
    const float y = CoordinateSystem::FlashYToEngineY(kLineY);
    for (int line = 0; line < kCrackleLines; ++line) {
        draw.Begin(engine::ImmediatePrimitive::Mode::LineStrip);
        draw.Color(kCrackleColor);
        for (int step = 0; step <= kCrackleSteps; ++step) {
            const float t = static_cast<float>(step) / kCrackleSteps;
            // The ends stay still so that the three lines meet there.
            const float jitter =
                step == 0 || step == kCrackleSteps ? 0 : random.Range(-kCrackleJitter, kCrackleJitter);
            // Step 3 of 12 gives t = 0.25 and x = 40 + 400 * 0.25 = 140 in design units.
            const float x = CoordinateSystem::FlashXToEngineX(kLineLeft + (kLineRight - kLineLeft) * t);
            draw.Vertex(CoordinateSystem::getRealPos(x), CoordinateSystem::getRealPos(y + jitter));
        }
        draw.End();
    }
}

// Toggles the pressed tile: a first press shows its selected look, a second hides it. A target
// that is none of the tiles changes nothing.
void ShowcaseView::TilePressed(Event& event) {
    for (std::size_t kind = 0; kind < tiles_.size(); ++kind) {
        DisplayObjectContainer* picture = tiles_[kind].picture.get();
        DisplayObject* selected = tiles_[kind].selected.get();
        if (picture == nullptr || event.target() != picture) {
            continue;
        }
        const bool selecting = selected != nullptr && !selected->visible();
        if (selected != nullptr) {
            selected->setVisible(selecting);
        }
        if (SoundManage* sound = sound_.get()) {
            sound->PlaySound(GameConfig::SelectClip);
        }
        engine::Log::Info(FramePrefix(scene()) + "tile " + std::to_string(kind) +
                          (selecting ? " selected" : " released"));
        return;
    }
}

void ShowcaseView::ButtonPressed() {
    if (SoundManage* sound = sound_.get()) {
        sound->PlaySound(GameConfig::ButtonClip);
    }
    engine::Log::Info(FramePrefix(scene()) + "button pressed");
}

void ShowcaseView::ButtonReleased() {
    engine::Log::Info(FramePrefix(scene()) + "button released");
}

}  // namespace

// The order matters: the view needs the camera's ScreenAdaptation and the sound player, so both
// are made before it. MakeCamera has to return a node that carries a ScreenAdaptation, since that
// component is dereferenced here.
ShowcaseScene::ShowcaseScene(engine::Scene& scene, const engine::AtlasCatalog& catalog) {
    content::StageTemplates::SetSortingLayers(scene);
    engine::Node& camera = content::StageTemplates::MakeCamera(scene);
    SoundManage& sound = content::SoundPlayers::sound().Instantiate(scene);
    content::SoundPlayers::music().Instantiate(scene);
    auto& view = scene.CreateNode("Showcase")
                     .AddComponent<ShowcaseView>(*camera.GetComponent<ScreenAdaptation>(), sound);
    tapTargets_ = view.Build(ShowcaseTemplates(catalog));
}

void ShowcaseScene::ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend) const {
    const std::int64_t next = scene.clock().frameCount() + 1;
    if (next % kTapEveryFrames != 0 || scene.mainCamera() == nullptr) {
        return;
    }
    // Relies on Range leaving out its upper bound, as the result is used as an index. The list is
    // never empty, since Build always adds the button. The number is drawn before the target is
    // looked up, so a target that has gone still uses up one draw.
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(tapTargets_.size()));
    if (const DisplayObject* target = tapTargets_[static_cast<std::size_t>(pick)].get()) {
        // A node's position is already in world units, so no conversion from design units is
        // needed.
        const engine::Vec3 screen = scene.mainCamera()->WorldToScreenPoint(target->node().position());
        backend.QueuePointerAt(next, {engine::PointerEvent::Type::Down, screen.x, screen.y});
        backend.QueuePointerAt(next + 3, {engine::PointerEvent::Type::Up, screen.x, screen.y});
    }
}
