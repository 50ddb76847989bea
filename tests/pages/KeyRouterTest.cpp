#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/scene/Node.h"
#include "pages/KeyRouter.h"
#include "pages/RunState.h"
#include "tests/pages/WindowWorld.h"

namespace pagestest {
namespace {

using engine::Key;

// A page and a window that take every key and write down which of them heard it.
class KeyPage : public PageInterface {
  public:
    bool OnKey(Key key) override {
        heard->push_back("page " + std::string(engine::KeyName(key)));
        return true;
    }
    std::vector<std::string>* heard = nullptr;
};

class KeyWindow : public WindowsBase {
  public:
    bool OnKey(Key key) override {
        heard->push_back(name + " " + std::string(engine::KeyName(key)));
        return key != Key::M;
    }
    std::string name;
    std::vector<std::string>* heard = nullptr;
};

class KeyRouterTest : public ::testing::Test {
  protected:
    ~KeyRouterTest() override { RunState::Reset(); }

    KeyWindow& Open(const std::string& name) {
        auto& window = w.Make<KeyWindow>(name);
        window.name = name;
        window.heard = &heard;
        w.page.addChild(&window);
        window.Init();
        return window;
    }
    bool Route(Key key) { return KeyRouter::Route(w.world.scene, &page, key); }

    WindowWorld w;
    std::vector<std::string> heard;
    KeyPage& page = w.Make<KeyPage>("KeyPage");
};

TEST_F(KeyRouterTest, TheTopmostOpenWindowHasTheKeyBeforeThePageAndNothingBelowItDoes) {
    page.heard = &heard;
    EXPECT_TRUE(Route(Key::H));
    EXPECT_EQ(heard, std::vector<std::string>{"page h"});

    KeyWindow& first = Open("first");
    KeyWindow& second = Open("second");
    heard.clear();
    EXPECT_TRUE(Route(Key::Escape));
    // A key the window refuses goes nowhere else.
    EXPECT_FALSE(Route(Key::M));
    EXPECT_EQ(heard, (std::vector<std::string>{"second escape", "second m"}));

    // A window on its way out hears no more keys, and still holds back those below it.
    second.HideWindow("gone");
    heard.clear();
    EXPECT_FALSE(Route(Key::Escape));
    EXPECT_TRUE(heard.empty());

    second.Dispose();
    w.Run(0.1f);
    EXPECT_TRUE(Route(Key::Enter));
    first.Dispose();
    w.Run(0.1f);
    EXPECT_TRUE(Route(Key::R));
    EXPECT_EQ(heard, (std::vector<std::string>{"first enter", "page r"}));
}

}  // namespace
}  // namespace pagestest
