/*
 * Sets up the running game and links its services, pages and templates. Init loads the player
 * data, attaches the platform bridge once per process, creates the page manager and starts a short
 * timer, after which CheckServiceData asks for the online settings and adopts the promotion icon.
 * Page changes, keys and scene messages are passed on to the page manager, which exists only
 * between Init and Dispose. Pending player data is sent to the server when the app loses focus or
 * quits.
 */
#include "pages/Stage.h"

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/events/Event.h"
#include "core/events/EventData.h"
#include "core/events/EventHandlerFunction.h"
#include "core/utils/Timer.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Node.h"
#include "pages/FlowAds.h"
#include "pages/KeyRouter.h"
#include "pages/MessageBox.h"
#include "pages/PageEffectsManager.h"
#include "pages/PageInterface.h"
#include "pages/Popup.h"
#include "pages/Tip.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"
#include "services/IphoneInterface.h"

using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventData;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

namespace {

constexpr float kServiceDelaySeconds = 0.3f;
constexpr const char* kUpdateCompleteEvent = "Event_UpdateComplete";
// Ad units shorter than this are placeholders of the online configuration.
constexpr std::size_t kMinAdUnitLength = 10;

// A new clone of a template as a node; null when the scene was built without the template.
template <class T>
engine::Node* CloneNode(const engine::Prefab<T>& prefab, engine::Scene& scene, const std::string& type) {
    // The type is used only in the log. Callers have to expect null.
    if (!prefab.valid()) {
        engine::Log::Warning("Stage: no template for \"" + type + "\"");
        return nullptr;
    }
    T& made = prefab.Instantiate(scene);
    // A template of a plain node yields the node itself, while one of a component yields the
    // component, whose node is then taken. The branch is chosen at compile time because only one
    // of the two compiles for a given T.
    if constexpr (std::is_same_v<T, engine::Node>) {
        return &made;
    } else {
        return &made.node();
    }
}

}  // namespace

Stage::Stage(const engine::DataFolder& folder) : folder_(folder) {}

Stage::~Stage() = default;

void Stage::Init() {
    GameData& data = GameData::getInstance();
    const engine::DeviceFacts device(folder_, scene());
    data.InitAry(device);
    if (GameConfig::Platform != Constant::IPHONE) {
        // With the debug switch on, each device reports the same fixed id. On iPhone the id is not
        // set here at all.
        data.Phone_UUID = GameData::IsDebug ? "nocr336" : device.installationId();
    }
    // The bridge and the stored data belong to the process: a second stage start keeps them.
    if (!data.Init) {
        data.Init = true;
        AttachBridge();
        data.InitGameData();
    }
    // From here on page changes and keys take effect; before this they are ignored because
    // pageManager is null.
    pageManager = std::make_unique<PageEffectsManager>(*this);
    StartDelayTimer();
}

void Stage::OnKeyDown(engine::Key key) {
    // Keys are dropped while a page slides, so a press cannot act on a page that is coming or
    // going.
    if (pageManager == nullptr || pageManager->sliding()) {
        return;
    }
    KeyRouter::Route(scene(), pageManager->CurGameView.get(), key);
}

void Stage::AttachBridge() {
    engine::Node& holder = GetObject();
    // The cast gives both branches the common type PhoneInterface, which the conditional needs.
    PhoneInterface& bridge = GameConfig::Platform == Constant::IPHONE
                                 ? static_cast<PhoneInterface&>(holder.AddComponent<IphoneInterface>())
                                 : holder.AddComponent<AndroidInterface>();
    GameData::getInstance().GameInterface = &bridge;
    addChild(&bridge);
    bridge.init();
}

void Stage::StartDelayTimer() {
    auto& timer = GetObject().AddComponent<Timer>();
    DelayTimer = &timer;
    addChild(&timer);
    // The timer fires once, 0.3 seconds after the start, and the listener is added before start so
    // that the completion cannot be missed.
    timer.init(Timer::TIMER_LOOP_TIMES, kServiceDelaySeconds, 1);
    timer.addEventListener(TimerEvent::TIMER_COMPLETE,
                           EventHandlerFunction::Of<&Stage::CheckServiceData>(*this));
    timer.start();
}

void Stage::CheckServiceData() {
    // The timer has done its single job, so it is disposed and the reference cleared before the
    // service work begins.
    if (Timer* timer = DelayTimer.get()) {
        timer->Dispose();
    }
    DelayTimer = nullptr;
    GameData& data = GameData::getInstance();
    data.RequestEngineData();
    if (data.needUpdateOnline && data.GameInterface) {
        // The listener goes on before the update is requested, so an answer that comes back at
        // once is still heard.
        data.GameInterface->addEventListener(
            kUpdateCompleteEvent, DataEventHandlerFunction::Of<&Stage::UpdateVundOnlineComplete>(*this));
        data.GameInterface->UpdateOnlineConfig();
    }
    // The first FlowAds in the scene becomes the stage's own and joins its display list; further
    // ones are left alone. Without one, _flowAds keeps its value.
    for (engine::Behaviour* behaviour : scene().Behaviours()) {
        if (auto* flowAds = dynamic_cast<FlowAds*>(behaviour)) {
            _flowAds = flowAds;
            addChild(flowAds);
            break;
        }
    }
}

void Stage::UpdateVundOnlineComplete(Event& event) {
    const auto answer = event.data().AsObject<EventData>();
    const GameData& data = GameData::getInstance();
    // The ad is created only after a successful update with ads switched on. The comparison is
    // strict: a unit of 10 characters is refused and one of 11 is accepted.
    if (answer && answer->str_data == "success" && data.IAd_Show == 1 &&
        data.IAd_Unit.size() > kMinAdUnitLength) {
        CreateAd();
    }
}

void Stage::GoToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para) {
    if (pageManager) {
        pageManager->GoToPage(Page_id, std::move(Para));
    }
}

void Stage::BackToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para) {
    if (pageManager) {
        pageManager->BackToPage(Page_id, std::move(Para));
    }
}

void Stage::LevelSelectHandle(int LevelNum) {
    if (Norvane::Core::Display::ISoundPlayer* sound = Sound.get()) {
        sound->PlaySound(GameConfig::ButtonClip, 1.0f, 0.0f, 0.0f);
    }
    // The chosen level travels to the game page as the option "LevelNum".
    GoToPage(GameConfig::MAIN_INDEX, engine::ParamMap::Make({{"LevelNum", LevelNum}}));
}

void Stage::ChangeSceneComplete(std::shared_ptr<engine::ParamMap> Para) {
    if (pageManager) {
        pageManager->ChangeScene(false, "Come", std::move(Para));
    }
}

const engine::Prefab<PageInterface>* Stage::PageTemplate(int ID) const {
    // The range is checked before Pages is indexed, and a slot without a template counts as
    // missing too. For five pages, IDs 0 to 4 can succeed, while -1 and 5 are logged and give
    // null.
    if (ID < 0 || static_cast<std::size_t>(ID) >= Pages.size() ||
        !Pages[static_cast<std::size_t>(ID)].valid()) {
        engine::Log::Warning("Stage: no page template " + std::to_string(ID));
        return nullptr;
    }
    // The pointer leads into Pages, so it must not be kept across a change to that list.
    return &Pages[static_cast<std::size_t>(ID)];
}

engine::Node& Stage::GetObject() {
    // Without the template a bare node takes its place, so this method can always return a
    // reference.
    if (!emptyObject_link.valid()) {
        return scene().CreateNode("Object");
    }
    return emptyObject_link.Instantiate(scene());
}

// Null has two causes: a known type whose template is missing, which is logged, and an unknown
// type, which is not.
engine::Node* Stage::GetInstantiateObject(const std::string& Type) {
    if (Type == "Object") {
        return &GetObject();
    }
    if (Type == "Font") {
        return CloneNode(ImageText_link, scene(), Type);
    }
    if (Type == "Tip") {
        return CloneNode(Tip_link, scene(), Type);
    }
    if (Type == "PopAd") {
        return CloneNode(PopAd_link, scene(), Type);
    }
    if (Type == "MessageBox") {
        return CloneNode(MessageBox_link, scene(), Type);
    }
    return nullptr;
}

Norvane::Core::Fonts::ImageText* Stage::NewText(Norvane::Core::Display::DisplayObjectContainer& holder,
                                                const std::string& fontName, const std::string& text,
                                                std::shared_ptr<engine::ParamMap> options) {
    engine::Node* made = GetInstantiateObject("Font");
    // Both a missing template and a clone without an ImageText end in the same warning and null,
    // with nothing added to the holder.
    auto* label = made != nullptr ? made->GetComponent<Norvane::Core::Fonts::ImageText>() : nullptr;
    if (label == nullptr) {
        engine::Log::Warning("Stage: cannot write \"" + text + "\"");
        return nullptr;
    }
    // The label joins the holder before Init writes the text, so it is already in the display list
    // when it is built.
    holder.addChild(label);
    label->Init(fontName, text, std::move(options));
    return label;
}

void Stage::ShowAd() {
    if (GameConfig::Platform != Constant::IPHONE) {
        GameData::getInstance().ShowAd();
    }
}

void Stage::HideAd() {
    if (GameConfig::Platform != Constant::IPHONE) {
        GameData::getInstance().HideAd();
    }
}

void Stage::ShowInterstitial() {
    if (GameConfig::Platform != Constant::IPHONE) {
        Trace("=============ShowInterstitial=");
        GameData::getInstance().ShowInterstitial();
    }
}

void Stage::Trace(const std::string& msg, bool debugPrint) {
    // A message is written only when its flag equals the debug switch: one marked true shows in
    // debug mode alone, and one marked false shows only outside it.
    if (GameData::IsDebug == debugPrint) {
        engine::Log::Info(msg);
    }
}

void Stage::SubmitIfPending() {
    GameData& data = GameData::getInstance();
    // A negative mode index turns into a huge unsigned number, so the size check below rejects it
    // as it does any index past the end.
    const auto index = static_cast<std::size_t>(data.levelMode_Index);
    const bool pending = index < data.CanSubmitToServer.size() && data.CanSubmitToServer[index];
    // Changed gems are enough on their own; otherwise the current mode must have a result waiting.
    if (GameConfig::GEMCHANGE || pending) {
        data.SaveDataToServer();
    }
}

void Stage::OnApplicationFocus(bool focused) {
    // A phone may end an app in the background without a quit call, so losing focus already sends
    // the data.
    if (!focused) {
        SubmitIfPending();
    }
}

void Stage::OnApplicationQuit() {
    SubmitIfPending();
}

void Stage::Dispose() {
    // The teardown runs once; later calls return here.
    if (deleted()) {
        return;
    }
    interactive_moving = false;
    clearEvents();
    IStage::Dispose();
    // The page manager goes last, so it still exists while the base class disposes the stage's
    // contents. After this, page changes do nothing.
    pageManager.reset();
}

bool Stage::Receive(std::string_view name, const engine::Variant& param) {
    // The table is built on the first message and shared by all stages. A name it does not hold
    // goes on to the base class, whose answer is then returned.
    static const engine::MessageTable<Stage> kMessages{
        {"ChangeSceneComplete", &Stage::ReceiveChangeSceneComplete}};
    return kMessages.Dispatch(*this, name, param) || IStage::Receive(name, param);
}

void Stage::ReceiveChangeSceneComplete(const engine::Variant& param) {
    ChangeSceneComplete(param.AsObject<engine::ParamMap>());
}
