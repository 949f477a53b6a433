// The home screen's outside links: the addresses the content names, handed to the system's
// opener only when they are web addresses; the publisher's overlay toggle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "support/app_fixture.h"
#include "ui/shell/home_screen.h"

namespace {

class HomeLinksTest : public test_support::LoggedAppTest {
 protected:
  void Open(const std::string& links) {
    dir = test_support::FreshContentDir("home_links");
    if (!links.empty()) test_support::WriteContentFile(dir, std::string(UIHome::LINKS) + ".json", links);
    engine::ApplicationOptions o = test_support::ContentAppOptions(dir);
    o.isEditor = true;
    app = std::make_unique<engine::Application>(o);
    CaptureLogs();
  }
  void TearDown() override { CloseApp(); }
};

TEST_F(HomeLinksTest, OnlyWebAddressesAreKept) {
  struct Case {
    const char* text;
    bool web;
  } cases[] = {{"https://example.org/feedback", true},
               {"http://example.org", true},
               {"https://", false},
               {"file:///etc/passwd", false},
               {"--help", false},
               {"https://example.org/a b", false},
               {"javascript:alert(1)", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(UIHome::IsWebAddress(c.text), c.web) << c.text;
}

// The content's addresses are read by field; a refused one is logged with its field and hides its
// button; without the text every link is empty and nothing is logged as an error.
TEST_F(HomeLinksTest, TheContentNamesTheAddressesAndARefusedOneIsLogged) {
  Open(R"({"FeedbackLink": "https://example.org/form", "ChatLink": "file:///etc/passwd"})");
  EXPECT_EQ(UIHome::LinkAddress("FeedbackLink"), "https://example.org/form");
  EXPECT_EQ(UIHome::LinkAddress("ChatLink"), "");
  EXPECT_EQ(Logged(engine::LogType::Error, "ChatLink of \"Home Links\" is no web address"), 1);
  EXPECT_EQ(UIHome::LinkAddress("StoreLink"), "");
  CloseApp();
  logs.clear();
  Open(R"({"FeedbackLink": 12)");
  EXPECT_EQ(UIHome::LinkAddress("FeedbackLink"), "");
  EXPECT_EQ(Logged(engine::LogType::Error, "the links text \"Home Links\" cannot be read"), 1);
  CloseApp();
  logs.clear();
  Open("");
  EXPECT_EQ(UIHome::LinkAddress("FeedbackLink"), "");
  EXPECT_EQ(Logged(engine::LogType::Error, ""), 0);
}

// A link's button hands its address to the system's opener (a link the content leaves out opens
// nothing); the overlay button shows and hides the publisher's menu in turn.
TEST_F(HomeLinksTest, TheButtonsOpenTheirAddressAndTheOverlayToggles) {
  Open(R"({"FeedbackLink": "https://example.org/form", "StoreLink": "https://example.org/store"})");
  std::vector<std::string> opened;
  engine::Application::SetOpenURLHandler([&](const std::string& url) { opened.push_back(url); });
  engine::GameObject* go = engine::GameObject::Create("Home");
  go->SetActive(false);
  UIHome* home = go->AddComponent<UIHome>();
  home->OnFeedback_Clicked();
  home->OnDiscord_Clicked();
  home->OnSteamWishlist_Clicked();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/form", "https://example.org/store"}));
  EXPECT_EQ(Logged(engine::LogType::Log, "no address for the chat server"), 1);

  EXPECT_FALSE(home->LudavoxToggle());
  home->OnLudavox_Clicked();
  EXPECT_TRUE(home->LudavoxToggle());
  home->OnLudavox_Clicked();
  EXPECT_FALSE(home->LudavoxToggle());
}

}  // namespace
