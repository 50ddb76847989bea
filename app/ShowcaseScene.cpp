#include "app/ShowcaseScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"

namespace {

using engine::AtlasCatalog;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr int kTileKinds = 21;
constexpr int kTileColumns = 7;
constexpr float kTileSpacing = 0.64f;
constexpr int kTapEveryFrames = 40;
constexpr float kDesignUnitsPerWorldUnit = 100;

std::string FramePrefix(const engine::Scene& scene) {
    return "frame " + std::to_string(scene.clock().frameCount()) + ": ";
}

// Builds sprites from the catalog's regions, in world units.
class SpriteFactory {
  public:
    SpriteFactory(engine::Scene& scene, const AtlasCatalog& catalog) : scene_(scene), catalog_(catalog) {}

    // A sprite of one region (one frame of it when it is a strip), or null when the assets lack it.
    engine::SpriteRenderer* Add(const std::string& name, const std::string& region, Vec3 at, float scale,
                                Node* parent = nullptr) {
        const auto atlas = catalog_.AtlasHolding(region);
        const engine::AtlasRegion* entry = atlas ? catalog_.Find(*atlas, region) : nullptr;
        if (entry == nullptr) {
            engine::Log::Warning("showcase: the assets have no \"" + region + "\"; it is left out");
            return nullptr;
        }
        const float ppu = static_cast<float>(catalog_.pixelsPerUnit());
        const Vec2 size{static_cast<float>(entry->width) / static_cast<float>(entry->columns) / ppu * scale,
                        static_cast<float>(entry->height) / static_cast<float>(entry->rows) / ppu * scale};
        Node& node = scene_.CreateNode(name, parent);
        node.setLocalPosition(at);
        auto& sprite = node.AddComponent<engine::SpriteRenderer>(*atlas, region, size);
        sprite.material().setMainTextureScale(
            {1.0f / static_cast<float>(entry->columns), 1.0f / static_cast<float>(entry->rows)});
        return &sprite;
    }

    const engine::AtlasRegion* Region(const std::string& region) const {
        const auto atlas = catalog_.AtlasHolding(region);
        return atlas ? catalog_.Find(*atlas, region) : nullptr;
    }

    // A line of bitmap text centred on `at`, each glyph advanced by its width.
    void AddText(const std::string& fontName, const std::string& text, Vec3 at, float scale, int order = 0) {
        const engine::BitmapFontInfo* font = catalog_.Font(fontName);
        if (font == nullptr) {
            engine::Log::Warning("showcase: the assets have no font \"" + fontName + "\"");
            return;
        }
        float width = 0;
        for (char c : text) {
            const auto glyph = font->glyphs.find(std::string(1, c));
            width += glyph != font->glyphs.end() ? glyph->second.advance : 0;
        }
        float x = at.x - width * scale / kDesignUnitsPerWorldUnit / 2;
        for (char c : text) {
            const auto glyph = font->glyphs.find(std::string(1, c));
            if (glyph == font->glyphs.end()) {
                continue;  // a space, or a character the font lacks
            }
            const float advance = glyph->second.advance * scale / kDesignUnitsPerWorldUnit;
            if (auto* sprite =
                    Add(fontName + "_" + c, glyph->second.region, {x + advance / 2, at.y, 0}, scale)) {
                sprite->setSortingLayerName("UI");
                sprite->setSortingOrder(order);
            }
            x += advance;
        }
    }

  private:
    engine::Scene& scene_;
    const AtlasCatalog& catalog_;
};

// Steps a strip's frames through the first material's main texture offset.
class SheetPlayer final : public engine::Behaviour {
  public:
    SheetPlayer(int columns, int rows, float framesPerSecond)
        : columns_(columns), rows_(rows), fps_(framesPerSecond) {}

    void ShowFrame(int frame) {
        auto* sprite = node().GetComponent<engine::SpriteRenderer>();
        const int column = frame % columns_;
        const int row = frame / columns_ % rows_;
        // Texture rows count upward from the bottom edge of the region.
        sprite->material().setMainTextureOffset(
            {static_cast<float>(column) / static_cast<float>(columns_),
             static_cast<float>(rows_ - 1 - row) / static_cast<float>(rows_)});
    }

  protected:
    void Update() override {
        if (fps_ > 0) {
            ShowFrame(static_cast<int>(scene().time() * fps_));
        }
    }

  private:
    int columns_;
    int rows_;
    float fps_;
};

// A tile: a press selects or releases it, with a sound.
class ShowcaseTile final : public engine::Behaviour {
  public:
    ShowcaseTile(int kind, engine::Ref<Node> overlay, engine::Ref<engine::AudioSource> sound,
                 engine::AudioClip clip)
        : kind_(kind), overlay_(std::move(overlay)), sound_(std::move(sound)), clip_(std::move(clip)) {}

  protected:
    void OnPointerDown() override {
        const bool selected = overlay_ && !overlay_->activeSelf();
        if (overlay_) {
            overlay_->SetActive(selected);
        }
        if (sound_ && !clip_.name.empty()) {
            sound_->PlayOneShot(clip_);
        }
        engine::Log::Info(FramePrefix(scene()) + "tile " + std::to_string(kind_) +
                          (selected ? " selected" : " released"));
    }

  private:
    int kind_;
    engine::Ref<Node> overlay_;
    engine::Ref<engine::AudioSource> sound_;
    engine::AudioClip clip_;
};

// A button shows its down frame while pressed, and clicks.
class ShowcaseButton final : public engine::Behaviour {
  public:
    ShowcaseButton(engine::Ref<engine::AudioSource> sound, engine::AudioClip click)
        : sound_(std::move(sound)), click_(std::move(click)) {}

  protected:
    void OnPointerDown() override {
        if (sound_ && !click_.name.empty()) {
            sound_->PlayOneShot(click_);
        }
        Show(1, "pressed");
    }
    void OnPointerUp() override { Show(0, "released"); }

  private:
    engine::Ref<engine::AudioSource> sound_;
    engine::AudioClip click_;

    void Show(int frame, const char* what) {
        if (auto* sheet = node().GetComponent<SheetPlayer>()) {
            sheet->ShowFrame(frame);
        }
        engine::Log::Info(FramePrefix(scene()) + "button " + what);
    }
};

// Three jagged lines between two points, drawn fresh after every render.
class CracklingLine final : public engine::Behaviour {
  public:
    CracklingLine(Vec2 from, Vec2 to) : from_(from), to_(to) {}

  protected:
    void OnPostRender() override {
        engine::ImmediateDraw& draw = scene().immediate();
        engine::Random& random = engine::Random::Cosmetic();
        constexpr int kSteps = 12;
        draw.PushMatrix();
        for (int line = 0; line < 3; ++line) {
            draw.Begin(engine::ImmediatePrimitive::Mode::LineStrip);
            draw.Color({0.95f, 0.35f, 0.2f, 0.9f});
            for (int step = 0; step <= kSteps; ++step) {
                const float t = static_cast<float>(step) / kSteps;
                const float jitter = step == 0 || step == kSteps ? 0 : random.Range(-0.05f, 0.05f);
                draw.Vertex(from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t + jitter);
            }
            draw.End();
        }
        draw.PopMatrix();
    }

  private:
    Vec2 from_;
    Vec2 to_;
};

engine::AudioClip ClipOf(const AtlasCatalog& catalog, int id) {
    const auto name = catalog.SoundName(id);
    return name ? engine::AudioClip{*name, catalog.SoundLength(*name)} : engine::AudioClip{};
}

}  // namespace

ShowcaseScene::ShowcaseScene(engine::Scene& scene, const AtlasCatalog& catalog) {
    scene.sortingLayers().Set({"Default", "Board", "UI"});
    Node& camera = scene.CreateNode("Main Camera");
    camera.setLocalPosition({0, 0, -10});
    auto& view = camera.AddComponent<engine::Camera>();
    view.setOrthographicSize(4);
    view.setAspect(0.6f);
    view.setBackgroundColor({0.99f, 0.95f, 0.84f, 1});

    auto& sound = scene.CreateNode("Sound").AddComponent<engine::AudioSource>();
    auto& music = scene.CreateNode("Music").AddComponent<engine::AudioSource>();
    if (const auto musicFile = catalog.SoundFile("music")) {
        music.setClip({"music", catalog.SoundLength("music")});
        music.setLoop(true);
        music.setVolume(0.5f);
        music.Play();
    }

    SpriteFactory sprites(scene, catalog);
    sprites.Add("background", "bgGame", {0, 0, 0}, 1);
    sprites.AddText("font2", "TWIN PAWS", {0, 3.45f, 0}, 1.2f);

    const engine::AudioClip tapClip = ClipOf(catalog, 2);
    for (int kind = 0; kind < kTileKinds; ++kind) {
        const Vec3 at{(static_cast<float>(kind % kTileColumns) - (kTileColumns - 1) / 2.0f) * kTileSpacing,
                      2.55f - static_cast<float>(kind / kTileColumns) * kTileSpacing, 0};
        engine::SpriteRenderer* tile =
            sprites.Add("tile" + std::to_string(kind), "tile" + std::to_string(kind), at, 1);
        if (tile == nullptr) {
            continue;
        }
        tile->setSortingLayerName("Board");
        engine::SpriteRenderer* overlay =
            sprites.Add("selected", "tileSelected", {0, 0, 0}, 1, &tile->node());
        if (overlay != nullptr) {
            overlay->setSortingLayerName("Board");
            overlay->setSortingOrder(1);
            overlay->node().SetActive(false);
        }
        tile->node().AddComponent<engine::BoxCollider>(tile->size());
        tile->node().AddComponent<ShowcaseTile>(
            kind, overlay != nullptr ? engine::Ref<Node>(overlay->node()) : nullptr,
            engine::Ref<engine::AudioSource>(sound), tapClip);
    }

    sprites.AddText("font1", "LINK TWO OF A KIND!", {0, 0.55f, 0}, 1);
    const char* digitSets[] = {"ScoreNum", "GemNum", "BlankNum"};
    for (int set = 0; set < 3; ++set) {
        for (int digit = 0; digit < 10; ++digit) {
            const std::string name = std::string(digitSets[set]) + std::to_string(digit);
            sprites.Add(
                name, name,
                {(static_cast<float>(digit) - 4.5f) * 0.42f, -0.05f - static_cast<float>(set) * 0.5f, 0},
                0.9f);
        }
    }

    for (const auto& [region, x, fps] :
         {std::tuple{"heart", -1.2f, 12.0f}, std::tuple{"burst", 1.2f, 10.0f}}) {
        if (const engine::AtlasRegion* strip = sprites.Region(region)) {
            if (engine::SpriteRenderer* sprite = sprites.Add(region, region, {x, -1.95f, 0}, 1)) {
                sprite->node().AddComponent<SheetPlayer>(strip->columns, strip->rows, fps);
            }
        } else {
            engine::Log::Warning(std::string("showcase: the assets have no \"") + region +
                                 "\"; it is left out");
        }
    }

    if (const engine::AtlasRegion* strip = sprites.Region("btnPlay")) {
        if (engine::SpriteRenderer* button = sprites.Add("btnPlay", "btnPlay", {0, -2.9f, 0}, 1)) {
            button->setSortingLayerName("UI");
            button->node().AddComponent<SheetPlayer>(strip->columns, strip->rows, 0).ShowFrame(0);
            button->node().AddComponent<engine::BoxCollider>(button->size());
            button->node().AddComponent<ShowcaseButton>(engine::Ref<engine::AudioSource>(sound),
                                                        ClipOf(catalog, 1));
            sprites.AddText("font2", "PLAY", {0, -2.88f, 0}, 0.9f, 1);
        }
    }

    scene.CreateNode("Line").AddComponent<CracklingLine>(Vec2{-2.0f, -3.6f}, Vec2{2.0f, -3.6f});
}

void ShowcaseScene::ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend) const {
    const std::int64_t next = scene.clock().frameCount() + 1;
    if (next % kTapEveryFrames != 0 || scene.mainCamera() == nullptr) {
        return;
    }
    const int pick = engine::Random::Shared().Range(0, kTileKinds + 1);
    const std::string target = pick == kTileKinds ? "btnPlay" : "tile" + std::to_string(pick);
    if (const Node* node = scene.Find(target)) {
        const Vec3 screen = scene.mainCamera()->WorldToScreenPoint(node->position());
        backend.QueuePointerAt(next, {engine::PointerEvent::Type::Down, screen.x, screen.y});
        backend.QueuePointerAt(next + 3, {engine::PointerEvent::Type::Up, screen.x, screen.y});
    }
}
