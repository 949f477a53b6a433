#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/render/display.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_effects.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/world/camera.h"
#include "engine/world/line_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "support/app_fixture.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::FreshTestDir("shardlane_render");
    fs::create_directories(dir_ / "content");
    app_ = std::make_unique<Application>(test_support::ContentAppOptions(dir_));
    DisplayOptions d;
    d.width = 320;
    d.height = 180;
    d.backend = DisplayBackend::Headless;
    ASSERT_TRUE(Display::Open(d));
  }
  void TearDown() override {
    Display::Close();
    app_.reset();
    fs::remove_all(dir_);
  }
  HeadlessBackend& headless() { return dynamic_cast<HeadlessBackend&>(RenderSystem::backend()); }
  static DrawRect Box(Rect r, Color c) {
    DrawRect d;
    d.rect = r;
    d.color = c;
    return d;
  }

  fs::path dir_;
  std::unique_ptr<Application> app_;
};

std::vector<std::string> Owners(const RenderList& list) {
  std::vector<std::string> out;
  for (auto& c : list.commands())
    if (!c.owner.empty()) out.push_back(c.owner);
  return out;
}

TEST_F(RenderTest, SubmittersDrawInOrderEachFrame) {
  auto adder = [](std::string name) {
    return [name](RenderList& l) { l.AddRect(Box({0, 0, 10, 10}, Color::white()), name); };
  };
  RenderSystem::AddSubmitter(kRenderOrderScreenUI, adder("ui"));
  RenderSystem::AddSubmitter(kRenderOrderWorld, adder("world-a"));
  int b = RenderSystem::AddSubmitter(kRenderOrderWorld, adder("world-b"));
  RenderSystem::AddSubmitter(500, adder("middle"));
  app_->Step(1.0f / 60);
  EXPECT_EQ(Owners(RenderSystem::lastFrame()), (std::vector<std::string>{"world-a", "world-b", "middle", "ui"}));
  RenderSystem::RemoveSubmitter(b);
  app_->Step(1.0f / 60);
  EXPECT_EQ(Owners(RenderSystem::lastFrame()), (std::vector<std::string>{"world-a", "middle", "ui"}));
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 180);
}

TEST_F(RenderTest, HeadlessKeepsWhatIsVisibleWithItsClip) {
  RenderSystem::AddSubmitter(0, [](RenderList& l) {
    l.AddRect(Box({10, 10, 20, 20}, Color::red()), "plain");
    l.AddRect(Box({10, 10, 20, 20}, Color::clear()), "invisible");
    l.PushClip({100, 100, 50, 50});
    l.AddRect(Box({0, 0, 20, 20}, Color::green()), "clipped-away");
    l.PushClip({120, 90, 100, 100});
    DrawText t;
    t.rect = {110, 110, 40, 20};
    t.text = "hi";
    l.AddText(t, "label");
    l.PopClip();
    DrawLine line;
    line.points = {{105, 105}, {140, 140}};
    line.widths = {2};
    l.AddLine(line, "line");
    l.PopClip();
    l.AddRect(Box({400, 10, 20, 20}, Color::blue()), "off-screen");
  });
  app_->Step(1.0f / 60);
  const auto& drawn = headless().drawn();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].owner, "plain");
  EXPECT_EQ(drawn[0].rect->color, Color::red());
  EXPECT_EQ(drawn[1].owner, "label");
  EXPECT_EQ(drawn[1].text->text, "hi");
  EXPECT_EQ(drawn[1].clip.x, 120);  // nested clips intersect
  EXPECT_EQ(drawn[1].clip.width, 30);
  EXPECT_EQ(drawn[2].owner, "line");
  EXPECT_EQ(drawn[2].clip.x, 100);
  EXPECT_EQ(headless().rects().size(), 1u);
  EXPECT_EQ(headless().texts().size(), 1u);
  EXPECT_EQ(headless().lines().size(), 1u);
}

TEST_F(RenderTest, WorldRenderersSortByLayerThenOrderThroughTheView) {
  const std::vector<std::string> layersBefore = SortingLayer::layers();
  SortingLayer::SetLayers({"Default", "Cards", "Top"});
  auto sprite = [](const char* name, const char* layer, int order, Vector3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<SpriteRenderer>();
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
  };
  sprite("top", "Top", -5, {});
  sprite("default-5", "Default", 5, {});
  SpriteRenderer* moved = sprite("default-minus1", "Default", -1, {1, 0, 0});
  moved->transform()->SetLocalScale({2, -1, 1});
  moved->color = {1, 0, 0, 1};
  RenderSystem::SetAmbientLight({0.5f, 0.5f, 0.5f, 1});
  GameObject* lineGo = GameObject::Create("line");
  lineGo->transform()->SetPosition({0, 1, 0});
  auto* line = lineGo->AddComponent<LineRenderer>();
  line->sortingLayerName = "Cards";
  line->useWorldSpace = false;
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  line->startWidth = 0.5f;
  line->endWidth = 0.1f;
  line->startColor = Color::red();
  line->endColor = Color::blue();
  app_->Step(1.0f / 60);  // layers set after AddComponent already count in the first frame

  EXPECT_EQ(Owners(RenderSystem::lastFrame()),
            (std::vector<std::string>{"default-minus1", "default-5", "line", "top"}));
  // 10 world units over 180 px: 18 px a unit, origin in the middle
  const DrawRect* r = headless().drawn()[0].rect;
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->rect.center().x, 160 + 18);
  EXPECT_FLOAT_EQ(r->rect.center().y, 90);
  EXPECT_FLOAT_EQ(r->rect.width, 36);
  EXPECT_FLOAT_EQ(r->rect.height, 18);
  EXPECT_TRUE(r->flipY);  // negative scale mirrors
  EXPECT_FALSE(r->flipX);
  EXPECT_EQ(r->color, Color(0.5f, 0, 0, 1));  // ambient tint
  const DrawLine* l = headless().lines().at(0);
  ASSERT_EQ(l->points.size(), 3u);
  EXPECT_FLOAT_EQ(l->points[2].x, 160 + 3 * 18);  // local positions moved by the transform
  EXPECT_FLOAT_EQ(l->points[2].y, 90 - 18);
  EXPECT_FLOAT_EQ(l->widths[0], 0.5f * 18);
  EXPECT_FLOAT_EQ(l->widths[1], 0.3f * 18);
  // colour follows the distance along the line: the middle point is a third of the way
  EXPECT_NEAR(l->colors[1].r, 0.5f * (2.0f / 3), 1e-5f);
  EXPECT_NEAR(l->colors[1].b, 0.5f * (1.0f / 3), 1e-5f);

  moved->SetEnabled(false);
  app_->Step(1.0f / 60);
  EXPECT_EQ(Owners(RenderSystem::lastFrame()).front(), "default-5");

  // with a camera, its projection: orthographic size 10 halves every size
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 10;
  app_->Step(1.0f / 60);
  const DrawRect* viaCamera = headless().drawn()[0].rect;
  ASSERT_NE(viaCamera, nullptr);
  EXPECT_NEAR(viaCamera->rect.width, 9, 1e-3f);
  EXPECT_NEAR(viaCamera->rect.center().x, 160, 1e-3f);
  SortingLayer::SetLayers(layersBefore);
}

// ---- SDL, off-screen under the dummy video driver ----

struct Rgba {
  int r, g, b, a;
};

class Png {
 public:
  explicit Png(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Png() { SDL_FreeSurface(s_); }
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  Rgba at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  int CountNotBlack(Rect r) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        Rgba c = at(x, y);
        n += (c.r + c.g + c.b) > 60;
      }
    return n;
  }

 private:
  SDL_Surface* s_ = nullptr;
};

void ExpectColor(const Png& png, int x, int y, Rgba want, const char* what) {
  Rgba c = png.at(x, y);
  const int tol = 6;
  EXPECT_TRUE(std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol)
      << what << " at " << x << "," << y << ": got " << c.r << "," << c.g << "," << c.b;
}

TEST_F(RenderTest, SdlScreenshotOfASmallScene) {
  Display::Close();
  DisplayOptions d;
  d.width = 200;
  d.height = 150;
  std::string error;
  ASSERT_TRUE(Display::Open(d, &error)) << error;  // the test runs with SDL_VIDEODRIVER=dummy

  // an image: left half green, right half blue
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    fs::create_directories(dir_ / "content" / "pics");
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "content" / "pics" / "halves.png").c_str()), 0);
    SDL_FreeSurface(s);
    // a frame: 10 px red border round a green middle
    SDL_Surface* f = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(f, nullptr, SDL_MapRGBA(f->format, 255, 0, 0, 255));
    SDL_Rect middle{10, 10, 10, 10};
    SDL_FillRect(f, &middle, SDL_MapRGBA(f->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(f, (dir_ / "content" / "pics" / "frame.png").c_str()), 0);
    SDL_FreeSurface(f);
  }
  RenderSystem::AddSubmitter(0, [](RenderList& l) {
    l.AddRect(Box({10, 10, 40, 30}, Color::red()));
    l.AddRect(Box({30, 10, 20, 30}, {0, 0, 1, 0.5f}));  // half-transparent blue over red
    DrawRect fill = Box({60, 10, 80, 30}, Color::white());
    fill.sprite = "pics/halves";
    fill.fill = FillMethod::Horizontal;
    fill.fillAmount = 0.75f;  // green half, then half of the blue half
    l.AddRect(fill);
    DrawRect missing = Box({150, 10, 30, 30}, Color::white());
    missing.sprite = "pics/not-there";
    l.AddRect(missing);
    DrawRect sliced = Box({100, 45, 60, 30}, Color::white());
    sliced.sprite = "pics/frame";
    sliced.sliced = true;
    sliced.border = 10;  // the border keeps its 10 px while the middle stretches
    l.AddRect(sliced);
    DrawRect radial = Box({60, 45, 30, 30}, Color::yellow());
    radial.fill = FillMethod::Radial360;  // from the bottom, clockwise: through the left side
    radial.fillAmount = 0.3f;
    l.AddRect(radial);
    l.PushClip({10, 50, 20, 20});
    l.AddRect(Box({0, 45, 60, 30}, Color::green()));
    l.PopClip();
    DrawText t;
    t.rect = {10, 80, 180, 30};
    t.size = 22;
    t.color = Color::white();
    t.text = "Hello <b>world</b>";
    l.AddText(t);
    DrawLine line;
    line.points = {{10, 130}, {190, 130}};
    line.widths = {8};
    line.colors = {Color::red(), Color::blue()};
    l.AddLine(line);
  });
  app_->Step(1.0f / 60);
  const std::string shot = (dir_ / "frame.png").string();
  ASSERT_TRUE(Display::Screenshot(shot, &error)) << error;
  Display::Present();
  Png png(shot);
  ASSERT_TRUE(png.ok());
  ASSERT_EQ(png.width(), 200);
  ExpectColor(png, 20, 20, {255, 0, 0, 255}, "red rect");
  ExpectColor(png, 40, 20, {128, 0, 127, 255}, "blue blended over red");
  ExpectColor(png, 5, 5, {0, 0, 0, 255}, "background");
  ExpectColor(png, 80, 25, {0, 255, 0, 255}, "filled image, green half");
  ExpectColor(png, 110, 25, {0, 0, 255, 255}, "filled image, blue up to the fill amount");
  ExpectColor(png, 130, 25, {0, 0, 0, 255}, "filled image beyond the fill amount");
  Rgba placeholder = png.at(165, 25), border = png.at(151, 11);
  EXPECT_GT(placeholder.r + placeholder.g + placeholder.b, 150) << "missing image drawn as a coloured tile";
  EXPECT_LT(border.r + border.g + border.b, placeholder.r + placeholder.g + placeholder.b) << "with a darker border";
  ExpectColor(png, 67, 68, {255, 235, 4, 255}, "radial fill, lower left");
  ExpectColor(png, 83, 60, {0, 0, 0, 255}, "radial fill, right side not reached");
  ExpectColor(png, 67, 50, {0, 0, 0, 255}, "radial fill, upper left not reached");
  ExpectColor(png, 103, 48, {255, 0, 0, 255}, "sliced corner");
  ExpectColor(png, 115, 57, {0, 255, 0, 255}, "sliced middle 15 px in (scaled, the border would reach 20)");
  ExpectColor(png, 145, 58, {0, 255, 0, 255}, "sliced middle stretched");
  ExpectColor(png, 156, 58, {255, 0, 0, 255}, "sliced right border");
  ExpectColor(png, 20, 60, {0, 255, 0, 255}, "inside the clip");
  ExpectColor(png, 40, 60, {0, 0, 0, 255}, "outside the clip");
  if (text::Fonts::faceCount() > 0) {
    EXPECT_GT(png.CountNotBlack({10, 80, 180, 30}), 80) << "text drawn";
  }
  Rgba start = png.at(14, 130), end = png.at(186, 130);
  EXPECT_GT(start.r, start.b) << "gradient line starts red";
  EXPECT_GT(end.b, end.r) << "and ends blue";
}

// An exported image: the part of the frame asked for, scaled to the size asked for, transparent
// wherever nothing was drawn, whatever the frame's background; no display needed.
TEST_F(RenderTest, TransparentPngOfAPartOfTheFrame) {
  RenderList list;
  list.SetBackground(Color::blue());
  list.AddRect(Box({60, 40, 20, 20}, Color::red()));     // the middle of the part
  list.AddRect(Box({0, 0, 30, 30}, Color::green()));     // outside it
  list.AddRect(Box({90, 40, 10, 10}, {1, 1, 1, 0.5f}));  // half-transparent, in its corner
  const std::string path = (dir_ / "card.png").string();
  std::ofstream(path) << "an older file";
  std::string error;
  ASSERT_TRUE(SdlBackend::DrawTransparentPNG(list, {320, 180}, {50, 30, 50, 40}, 100, 80, path, &error)) << error;
  Png png(path);
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 100);
  EXPECT_EQ(png.at(0, 79).a, 0);
  ExpectColor(png, 40, 40, {255, 0, 0, 255}, "the red box, scaled twice");
  EXPECT_EQ(png.at(40, 40).a, 255);
  EXPECT_EQ(png.at(5, 5).a, 0) << "nothing drawn there: transparent, not the background";
  EXPECT_EQ(png.at(99, 79).a, 0);
  EXPECT_NEAR(png.at(85, 25).a, 128, 6) << "a half-transparent box keeps its alpha";
  EXPECT_FALSE(SdlBackend::DrawTransparentPNG(list, {320, 180}, {50, 30, 50, 40}, 100, 80,
                                              (dir_ / "no-folder" / "card.png").string(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

// A sprite scaled far beyond the screen (a world canvas seen close up) shows the right part of
// its picture, mirrored or not, and the frame starts from the main camera's background colour.
TEST_F(RenderTest, SdlDrawsTheVisiblePartOfAHugeSpriteOverTheCameraBackground) {
  Display::Close();
  DisplayOptions d;
  d.width = 200;
  d.height = 150;
  std::string error;
  ASSERT_TRUE(Display::Open(d, &error)) << error;
  {
    // left half green, right half blue
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    fs::create_directories(dir_ / "content" / "pics");
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "content" / "pics" / "halves.png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  RenderSystem::AddSubmitter(0, [](RenderList& l) {
    // 40000 px wide, its halves meeting at x = 60 in the top band
    DrawRect huge = Box({-19940, -20000, 40000, 20060}, Color::white());
    huge.sprite = "pics/halves";
    l.AddRect(huge);
    // the same mirrored, meeting at x = 140 in the middle band, blue on the left
    DrawRect mirrored = Box({-19860, 60, 40000, 30}, Color::white());
    mirrored.sprite = "pics/halves";
    mirrored.flipX = true;
    l.AddRect(mirrored);
  });
  app_->Step(1.0f / 60);
  const std::string shot = (dir_ / "huge.png").string();
  ASSERT_TRUE(Display::Screenshot(shot, &error)) << error;
  Png png(shot);
  ASSERT_TRUE(png.ok());
  ExpectColor(png, 55, 30, {0, 255, 0, 255}, "huge sprite, left half");
  ExpectColor(png, 65, 30, {0, 0, 255, 255}, "huge sprite, right half");
  ExpectColor(png, 135, 75, {0, 0, 255, 255}, "mirrored huge sprite, its right half on the left");
  ExpectColor(png, 145, 75, {0, 255, 0, 255}, "mirrored huge sprite, its left half on the right");
  ExpectColor(png, 100, 130, {51, 102, 153, 255}, "the camera's background");
}

// Images come from the content folder only, and only up to a size: a picture is decoded whole
// before it is drawn, so its header is read first. Either refusal draws the placeholder tile.
TEST_F(RenderTest, SdlRefusesImagesOutsideTheContentOrTooLargeToDecode) {
  Display::Close();
  DisplayOptions d;
  d.width = 64;
  d.height = 64;
  std::string error;
  ASSERT_TRUE(Display::Open(d, &error)) << error;
  std::vector<std::string> warnings;
  const int hook = Application::AddLogMessageReceived([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Warning) warnings.push_back(m);
  });
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    fs::create_directories(dir_ / "content" / "pics");
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "content" / "pics" / "small.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "outside.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The signature and a header claiming 16384 x 16384 pixels (a gigabyte once decoded).
    const unsigned char vast[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
                                  0,    0x40, 0,   0,   0,    0x40, 0,    8,    6, 0, 0, 0,  0x9d, 0x2c, 0x1e, 0x64};
    std::ofstream(dir_ / "content" / "pics" / "vast.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(vast), sizeof vast);
  }
  RenderSystem::AddSubmitter(0, [](RenderList& l) {
    for (const char* sprite : {"pics/small", "pics/vast", "../outside"}) {
      DrawRect r = Box({0, 0, 16, 16}, Color::white());
      r.sprite = sprite;
      l.AddRect(r);
    }
  });
  app_->Step(1.0f / 60);
  Application::RemoveLogMessageReceived(hook);
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("pics/vast.png is 16384 x 16384 pixels, larger than an image may be"), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("image \"../outside.png\" climbs out of the content folder"), std::string::npos)
      << warnings[1];

  // The size a UI image reports comes the same way.
  GameObject* go = GameObject::Create("Picture");
  auto* image = go->AddComponent<Image>();
  image->SetSprite("pics/small");
  EXPECT_EQ(image->spriteSize().x, 4.0f);
  image->SetSprite("../outside");
  EXPECT_EQ(image->spriteSize().x, 0.0f);
}

// A display that paints on demand paints no frame as it is drawn, and a screenshot shows the last
// frame all the same: what changed since the last shot, and nothing of an earlier frame.
TEST_F(RenderTest, APaintOnDemandDisplayPaintsOnlyTheFrameAScreenshotReads) {
  Display::Close();
  DisplayOptions d;
  d.width = 64;
  d.height = 32;
  d.paintOnDemand = true;
  std::string error;
  ASSERT_TRUE(Display::Open(d, &error)) << error;
  auto& sdl = dynamic_cast<SdlBackend&>(RenderSystem::backend());
  Color color = Color::red();
  RenderSystem::AddSubmitter(0, [&color](RenderList& l) { l.AddRect(Box({0, 0, 32, 32}, color)); });
  for (int i = 0; i < 3; ++i) {
    app_->Step(1.0f / 60);
    Display::Present();
  }
  EXPECT_EQ(sdl.framesDrawn(), 0u) << "no frame painted while nothing read it";
  const std::string first = (dir_ / "first.png").string(), second = (dir_ / "second.png").string();
  ASSERT_TRUE(Display::Screenshot(first, &error)) << error;
  color = Color::blue();
  app_->Step(1.0f / 60);
  Display::Present();
  ASSERT_TRUE(Display::Screenshot(second, &error)) << error;
  Png a(first), b(second);
  ASSERT_TRUE(a.ok() && b.ok());
  ExpectColor(a, 10, 10, {255, 0, 0, 255}, "the first shot's frame");
  ExpectColor(b, 10, 10, {0, 0, 255, 255}, "the frame drawn after it");
  ExpectColor(b, 50, 10, {0, 0, 0, 255}, "background");
}

TEST_F(RenderTest, ScreenshotWithoutAnSdlDisplayFails) {
  std::string error;
  EXPECT_FALSE(Display::Screenshot((dir_ / "x.png").string(), &error));
  EXPECT_FALSE(error.empty());
}

// An offscreen backend of w×h pixels; a failure to make one fails the test.
std::unique_ptr<SdlBackend> Offscreen(int w, int h) {
  SdlBackend::Options o;
  o.width = w;
  o.height = h;
  o.offscreen = true;
  std::string error;
  auto b = SdlBackend::Create(o, &error);
  if (!b) ADD_FAILURE() << error;
  return b;
}

std::vector<uint32_t> PixelsOf(SdlBackend& b, int w, int h) {
  std::vector<uint32_t> out(size_t(w) * h);
  EXPECT_EQ(SDL_RenderReadPixels(b.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4), 0)
      << SDL_GetError();
  return out;
}

// Expects `shown` to hold the pixels `frame` drawn whole on a backend of its own holds.
void ExpectPixelsOfAWholeDraw(SdlBackend& shown, int w, int h, const RenderList& frame) {
  auto whole = Offscreen(w, h);
  if (!whole) return;
  whole->Draw(frame);
  EXPECT_EQ(whole->lastDrawnAreas(), 0u);
  const auto got = PixelsOf(shown, w, h), want = PixelsOf(*whole, w, h);
  size_t differ = 0;
  std::string first;
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i] && differ++ == 0) first = "first at " + std::to_string(i % w) + "," + std::to_string(i / w);
  EXPECT_EQ(differ, 0u) << first;
}

// Draws `before` and then `after` by areas on one backend and `after` whole on another, expects
// the two to hold the same pixels, and answers how many areas the second draw by areas took.
// With `earlier`, that is drawn before `before` (so that `before` too is drawn by areas).
size_t DrawnByAreasAsWhole(int w, int h, const RenderList& before, const RenderList& after,
                           const RenderList* earlier = nullptr) {
  auto byAreas = Offscreen(w, h);
  if (!byAreas) return 0;
  if (earlier) {
    byAreas->Draw(*earlier);
    byAreas->Present();
  }
  byAreas->Draw(before);
  byAreas->Present();
  byAreas->Draw(after);
  const size_t areas = byAreas->lastDrawnAreas();
  ExpectPixelsOfAWholeDraw(*byAreas, w, h, after);
  return areas;
}

}  // namespace

// A frame drawn again only where it changed holds the pixels of the same frame drawn whole: the
// things the changed area cuts through (plain rects, scaled, sliced and turned sprites at
// fractional places, under a dimmed backdrop) paint the same pixels inside it either way.
TEST_F(RenderTest, SdlAFrameDrawnByAreasHasTheWholeFramesPixels) {
  {
    // a frame picture: a bright 1-texel edge round a dark middle
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect inner{1, 1, 14, 14};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 230, 230, 255));
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 30, 20, 60, 255));
    fs::create_directories(dir_ / "content" / "pics");
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "content" / "pics" / "frame.png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  const int w = 240, h = 160;
  auto scene = [&](float shift, Color changing) {
    RenderList l;
    l.SetBackground({0.05f, 0.05f, 0.08f, 1});
    const float x = 20.37f + shift, y = 30.61f;
    // a card's border as four plain rects
    l.AddRect(Box({x, y, 60.4f, 2.6f}, {0.8f, 0.8f, 0.8f, 1}));
    l.AddRect(Box({x, y + 80.2f, 60.4f, 2.6f}, {0.8f, 0.8f, 0.8f, 1}));
    l.AddRect(Box({x, y, 2.6f, 82.8f}, {0.8f, 0.8f, 0.8f, 1}));
    l.AddRect(Box({x + 57.8f, y, 2.6f, 82.8f}, {0.8f, 0.8f, 0.8f, 1}));
    DrawRect scaled = Box({x + 70.3f, y + 0.45f, 50.7f, 70.35f}, Color::white());
    scaled.sprite = "pics/frame";
    l.AddRect(scaled);
    DrawRect sliced = Box({x + 130.6f, y + 5.3f, 45.45f, 60.7f}, {1, 1, 1, 0.9f});
    sliced.sprite = "pics/frame";
    sliced.sliced = true;
    sliced.border = 3.5f;
    l.AddRect(sliced);
    DrawRect turned = Box({x + 185.2f, y + 10.1f, 30.3f, 40.7f}, Color::white());
    turned.sprite = "pics/frame";
    turned.rotationDeg = 7;
    l.AddRect(turned);
    // a label in a list clipped at fractional edges
    l.PushClip({x + 0.4f, y + 15.3f, 120.55f, 20.4f});
    DrawText label;
    label.rect = {x + 3.2f, y + 12.7f, 130, 26};
    label.text = "Blessing of Void";
    label.size = 18;
    label.color = Color::white();
    l.AddText(label);
    l.AddRect(Box({x + 100.6f, y + 14.2f, 30.3f, 30.3f}, {0.4f, 0.7f, 0.9f, 1}));
    l.PopClip();
    // a dimmed backdrop over all of it
    l.AddRect(Box({0, 0, float(w), float(h)}, {0, 0, 0, 0.55f}));
    // the one thing that changes, across every card's edge
    l.AddRect(Box({x + 50.5f, y + 20.25f, 150.2f, 6.3f}, changing));
    return l;
  };
  for (float shift : {0.0f, 0.25f, 0.5f, 0.75f, 1.3f}) {
    SCOPED_TRACE("shift " + std::to_string(shift));
    const size_t areas =
        DrawnByAreasAsWhole(w, h, scene(shift, {0.2f, 0.6f, 0.3f, 0.8f}), scene(shift, {0.9f, 0.3f, 0.2f, 0.8f}));
    EXPECT_GT(areas, 0u) << "the change is drawn in an area";
  }
}

// A change under an opaque rect that nothing changing covers (a breathing glow under a node's
// tile) is drawn again only around it, and the frame still holds the whole frame's pixels; where
// a change over the rect reaches it (a marker moving on the tile), the area is drawn whole.
TEST_F(RenderTest, SdlAChangeUnderAnOpaqueRectIsDrawnOnlyAroundIt) {
  const int w = 320, h = 180;
  auto scene = [&](float shift, float glow, float markerX) {
    RenderList l;
    l.SetBackground({0.05f, 0.05f, 0.08f, 1});
    l.AddRect(Box({-1360.3f, -1640.6f, 4000, 4000}, {0.09f, 0.13f, 0.12f, 1}));  // the ground
    l.AddRect(Box({-1360.3f, -1640.6f, 4000, 4000}, {0.4f, 0.1f, 0.5f, 0.2f}));  // a tint over it
    for (int tile = 0; tile < 2; ++tile) {
      const float x = 20.37f + shift + tile * 150.55f, y = 30.61f + shift;
      l.AddRect(Box({x - 11.2f, y - 11.2f, 142.4f, 112.4f}, {0.75f, 0.35f, 1, glow}));  // the glow
      l.AddRect(Box({x, y, 120.05f, 90.3f}, {0.9f, 0.9f, 0.7f, 0.5f}));                 // the border
      l.AddRect(Box({x + 4.1f, y + 4.1f, 112.2f, 82.15f}, {0.75f, 0.2f, 0.6f, 1}));     // the fill
      DrawText title;
      title.rect = {x + 6.3f, y + 20.7f, 108, 44};
      title.text = "Shard Battle";
      title.size = 15;
      title.color = Color::white();
      l.AddText(title);
    }
    l.AddRect(Box({170.92f + shift + markerX, 60.4f, 20.6f, 20.6f}, {0.9f, 0.2f, 0.1f, 1}));  // the marker
    return l;
  };
  for (float shift : {0.0f, 0.25f, 0.5f, 0.75f, 1.3f}) {
    SCOPED_TRACE("shift " + std::to_string(shift));
    // the first glow in its four strips round the fill; the second, with the marker over its
    // tile, in one area
    EXPECT_EQ(DrawnByAreasAsWhole(w, h, scene(shift, 0.45f, 0), scene(shift, 0.62f, 3.7f)), 5u);
  }
}

// A glow that breathes shows again what it showed a breath ago: the area it changes is copied
// back from the picture kept of the same drawing there instead of painted, and holds the whole
// frame's pixels. An alpha that rounds to the same byte is the same picture; a change under the
// glow (a road that lights up while the glow breathes on) is painted, never an old picture.
TEST_F(RenderTest, SdlAnAreaDrawnBeforeIsCopiedBackOnlyWhileTheSameIsDrawnThere) {
  const int w = 320, h = 180;
  auto scene = [&](float glow, Color road) {
    RenderList l;
    l.SetBackground({0.05f, 0.05f, 0.08f, 1});
    l.AddRect(Box({-1360.3f, -1640.6f, 4000, 4000}, {0.09f, 0.13f, 0.12f, 1}));  // the ground
    l.AddRect(Box({60.2f, 70.7f, 60.5f, 12.3f}, road));                          // a road under the glow
    l.AddRect(Box({40.37f, 30.61f, 142.4f, 112.4f}, {0.75f, 0.35f, 1, glow}));   // the glow
    l.AddRect(Box({51.57f, 41.81f, 120.05f, 90.3f}, {0.9f, 0.9f, 0.7f, 0.3f}));  // the fog plate over it
    DrawText title;
    title.rect = {57.8f, 62.5f, 108, 44};
    title.text = "Shard Battle";
    title.size = 15;
    title.color = Color::white();
    l.AddText(title);
    l.AddRect(Box({230.4f, 20.2f, 60, 40}, {0.3f, 0.5f, 0.9f, 1}));  // apart from the glow
    return l;
  };
  auto shown = Offscreen(w, h);
  ASSERT_TRUE(shown);
  const Color dark{0.3f, 0.25f, 0.2f, 1}, lit{0.95f, 0.8f, 0.3f, 1};
  struct Step {
    float glow;
    Color road;
    bool copied;  // the glow's area is copied back rather than painted
  };
  const Step steps[] = {
      {0.45f, dark, false},                              // the first frame, drawn whole
      {0.62f, dark, false},                              // the glow brightens: its area painted
      {0.45f, dark, false},                              // and dims: painted (a whole frame keeps no area's picture)
      {0.62f + 1e-4f, dark, true},                       // brighter again, to the same bytes: copied back
      {0.45f, dark, true},         {0.62f, lit, false},  // the road lights up under it as it brightens: painted
      {0.45f, lit, false},  // the glow alone dims, over the lit road: not the dark road's picture
      {0.62f, lit, true},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const RenderList frame = scene(steps[i].glow, steps[i].road);
    const uint64_t before = shown->areasCopiedBack();
    shown->Draw(frame);
    shown->Present();
    EXPECT_EQ(shown->areasCopiedBack() - before, steps[i].copied ? 1u : 0u);
    ExpectPixelsOfAWholeDraw(*shown, w, h, frame);
  }
}

// Glows side by side join into one changed area larger than a kept picture. It is drawn in tiles,
// each kept, so a breath that comes back is copied back there too, with the whole frame's pixels.
TEST_F(RenderTest, SdlALargeAreaOfGlowsSideBySideIsCopiedBackInTiles) {
  const int w = 640, h = 360;
  auto scene = [&](float glow) {
    RenderList l;
    l.SetBackground({0.05f, 0.05f, 0.08f, 1});
    l.AddRect(Box({-1360.3f, -1640.6f, 4000, 4000}, {0.09f, 0.13f, 0.12f, 1}));  // the ground
    for (const float y : {20.4f, 125.9f, 231.3f}) {  // three glows, each overlapping the next
      l.AddRect(Box({200.37f, y, 262.4f, 112.4f}, {0.75f, 0.35f, 1, glow}));
      DrawText title;
      title.rect = {217.8f, y + 32.5f, 108, 44};
      title.text = "Shard Battle";
      title.size = 15;
      title.color = Color::white();
      l.AddText(title);
    }
    return l;
  };
  auto shown = Offscreen(w, h);
  ASSERT_TRUE(shown);
  const struct {
    float glow;
    bool copied;  // some tile of the glows' area is copied back rather than painted
  } steps[] = {{0.45f, false}, {0.62f, false}, {0.45f, false}, {0.62f, true}, {0.45f, true}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const RenderList frame = scene(steps[i].glow);
    const uint64_t before = shown->areasCopiedBack();
    shown->Draw(frame);
    shown->Present();
    EXPECT_EQ(shown->areasCopiedBack() > before, steps[i].copied);
    if (i > 0) {
      EXPECT_GT(shown->lastDrawnAreas(), 1u);  // in tiles, not whole
    }
    ExpectPixelsOfAWholeDraw(*shown, w, h, frame);
  }
}

// Under clips (a scrolled list cut by its viewport, another clip elsewhere), an area is copied
// back only when the same commands reach it through the same clips: the glow cut by a narrower
// clip is another picture, though its commands are the same.
TEST_F(RenderTest, SdlAnAreaUnderClipsIsCopiedBackOnlyThroughTheSameClips) {
  const int w = 320, h = 180;
  auto scene = [&](float glow, float clipRight) {
    RenderList l;
    l.SetBackground({0.05f, 0.05f, 0.08f, 1});
    l.AddRect(Box({-1360.3f, -1640.6f, 4000, 4000}, {0.09f, 0.13f, 0.12f, 1}));
    l.PushClip({200.5f, 10.25f, 100, 60});  // a clip apart, holding a nested one
    l.PushClip({210, 20, 30, 30});
    l.AddRect(Box({205.3f, 15.7f, 80, 40}, {0.3f, 0.5f, 0.9f, 1}));
    l.PopClip();
    l.PopClip();
    l.PushClip({30.4f, 20.6f, clipRight - 30.4f, 140.2f});  // the viewport over the glow
    l.AddRect(Box({40.37f, 30.61f, 142.4f, 112.4f}, {0.75f, 0.35f, 1, glow}));
    l.AddRect(Box({51.57f, 41.81f, 120.05f, 90.3f}, {0.9f, 0.9f, 0.7f, 0.3f}));
    DrawText title;
    title.rect = {57.8f, 62.5f, 108, 44};
    title.text = "Shard Battle";
    title.size = 15;
    title.color = Color::white();
    l.AddText(title);
    l.PopClip();
    return l;
  };
  auto shown = Offscreen(w, h);
  ASSERT_TRUE(shown);
  const float wide = 190.7f, narrow = 120.3f;
  struct Step {
    float glow, clipRight;
    bool copied;
  };
  const Step steps[] = {
      {0.45f, wide, false},   {0.62f, wide, false},   {0.45f, wide, false},   {0.62f, wide, true},
      {0.45f, narrow, false}, {0.62f, narrow, false}, {0.45f, narrow, false}, {0.62f, narrow, true},
      {0.45f, wide, false},   {0.62f, wide, true},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const RenderList frame = scene(steps[i].glow, steps[i].clipRight);
    const uint64_t before = shown->areasCopiedBack();
    shown->Draw(frame);
    shown->Present();
    EXPECT_EQ(shown->areasCopiedBack() - before, steps[i].copied ? 1u : 0u);
    ExpectPixelsOfAWholeDraw(*shown, w, h, frame);
  }
}

// A frame with a few commands more or fewer than the last (a flash put over a tile, a ring taken
// off the squad's node) is drawn again only where those commands paint, under and over what
// stands round them, and holds the whole frame's pixels; a stretch that opens a clip is drawn
// whole.
TEST_F(RenderTest, SdlCommandsPutInOrTakenAwayAreDrawnOnlyWhereTheyPaint) {
  const int w = 320, h = 180;
  enum Extra { None, Flash, Ring, FlashAndRing, ClippedFlash };
  auto scene = [&](Extra extra, float glow = 0.5f) {
    RenderList l;
    l.SetBackground({0.05f, 0.05f, 0.08f, 1});
    l.AddRect(Box({-10.3f, -10.6f, 400, 400}, {0.09f, 0.13f, 0.12f, 1}));  // the ground
    for (int tile = 0; tile < 2; ++tile) {
      const float x = 20.37f + tile * 150.55f, y = 30.61f;
      l.AddRect(Box({x - 8.2f, y - 8.2f, 136.4f, 106.4f}, {0.75f, 0.35f, 1, glow}));  // a glow under it
      l.AddRect(Box({x, y, 120.05f, 90.3f}, {0.75f, 0.2f, 0.6f, 1}));                 // the tile
      l.AddRect(Box({x + 100.2f, y - 20.4f, 12.3f, 12.3f}, {0.9f, 0.8f, 0.2f, 1}));   // a pip above it
      if (tile == 0 && (extra == Flash || extra == FlashAndRing))
        l.AddRect(Box({x + 10.4f, y + 12.2f, 60.3f, 40.7f}, {1, 1, 0.8f, 0.6f}));  // a flash over it
      if (tile == 0 && extra == ClippedFlash) {
        l.PushClip({x + 0.4f, y + 0.3f, 50.55f, 30.4f});
        l.AddRect(Box({x + 10.4f, y + 12.2f, 60.3f, 40.7f}, {1, 1, 0.8f, 0.6f}));
        l.PopClip();
      }
      DrawText title;
      title.rect = {x + 6.3f, y + 50.7f, 108, 30};
      title.text = "Shard Battle";
      title.size = 15;
      title.color = Color::white();
      l.AddText(title);
    }
    if (extra == Ring || extra == FlashAndRing) {
      DrawLine ring;
      ring.points = {{230.2f, 140.6f}, {260.7f, 150.3f}, {290.1f, 140.2f}};
      ring.widths = {3.5f};
      ring.colors = {{0.9f, 0.2f, 0.1f, 0.8f}};
      l.AddLine(ring);
    }
    l.AddRect(Box({0, 160.4f, float(w), 19.6f}, {0, 0, 0, 0.55f}));  // a bar over all of it
    return l;
  };
  const struct {
    Extra before, after;
    bool byAreas;
  } cases[] = {
      {None, Flash, true},        {Flash, None, true}, {None, Ring, true},
      {FlashAndRing, None, true}, {Ring, Flash, true}, {None, ClippedFlash, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.before) + " to " + std::to_string(c.after));
    // The frame before is drawn by areas too (a glow breathed), so what this one keeps of it is
    // where each command paints, moved past the commands put in or taken away.
    const RenderList first = scene(c.before, 0.3f);
    const size_t areas = DrawnByAreasAsWhole(w, h, scene(c.before), scene(c.after), &first);
    if (c.byAreas) EXPECT_GT(areas, 0u) << "drawn only where the commands paint";
    else EXPECT_EQ(areas, 0u) << "drawn whole";
  }
}

// A text that changed is drawn again where its letters reach, not a whole size round it: two
// big numbers 50 pixels apart (a heal over two heroes) are two areas, and hold the whole frame's
// pixels, straight or leaning.
TEST_F(RenderTest, SdlAChangedTextIsDrawnAgainOnlyWhereItsLettersReach) {
  const int w = 480, h = 200;
  auto scene = [&](const std::string& look, Color color) {
    RenderList l;
    l.SetBackground({0.05f, 0.05f, 0.08f, 1});
    l.AddRect(Box({0, 0, float(w), float(h)}, {0.2f, 0.3f, 0.25f, 1}));
    for (float x : {10.3f, 180.6f}) {
      DrawText number;
      number.rect = {x, 30.4f, 120, 80};
      number.text = look + "+10";
      number.size = 60;
      number.overflow = TextOverflow::Overflow;
      number.color = color;
      l.AddText(number);
    }
    return l;
  };
  for (const std::string look : {"", "<i>"}) {
    SCOPED_TRACE("look " + look);
    EXPECT_EQ(DrawnByAreasAsWhole(w, h, scene(look, {0.2f, 0.9f, 0.2f, 1}), scene(look, {0.2f, 0.9f, 0.2f, 0.6f})), 2u);
  }
}

// A layer drawn through an effect: its colours split apart (red to the left of green, blue to the
// right) and, outside the band in focus, its edges softened by the blur while they stay crisp in
// the band; without the effect's clips the same drawing is sharp and white.
TEST_F(RenderTest, SdlDrawsALayerBlurredAndSplitIntoItsColours) {
  const int w = 200, h = 120;
  SdlBackend::Options o;
  o.width = w;
  o.height = h;
  o.offscreen = true;
  std::string error;
  auto backend = SdlBackend::Create(o, &error);
  ASSERT_TRUE(backend) << error;
  auto frame = [&](const ScreenEffect* fx) {
    RenderList l;
    l.SetBackground(Color::black());
    if (fx) render_effects::Open(l, *fx, float(w), float(h));
    l.AddRect(Box({0, 0, float(w), float(h)}, Color::black()));
    l.AddRect(Box({100, 0, 10, float(h)}, Color::white()));
    if (fx) render_effects::Close(l, *fx);
    return l;
  };
  auto pixel = [&](int x, int y) {
    uint32_t p = 0;
    const SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(backend->renderer(), &r, SDL_PIXELFORMAT_RGBA32, &p, 4), 0) << SDL_GetError();
    return std::array<int, 3>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
  };
  backend->Draw(frame(nullptr));
  EXPECT_EQ(pixel(97, 60), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(pixel(105, 60), (std::array<int, 3>{255, 255, 255}));

  ScreenEffect split;
  split.channelOffset = 4;
  backend->Draw(frame(&split));
  EXPECT_EQ(pixel(97, 60), (std::array<int, 3>{255, 0, 0})) << "red stands to the left";
  EXPECT_EQ(pixel(105, 60), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(pixel(112, 60), (std::array<int, 3>{0, 0, 255})) << "blue stands to the right";

  ScreenEffect blur;
  blur.blur = 3;
  blur.sharpBand = 0.5f;
  backend->Draw(frame(&blur));
  const auto soft = pixel(98, 5), crisp = pixel(98, 60);
  EXPECT_GT(soft[1], 0) << "outside the band the edge spreads";
  EXPECT_LT(soft[1], 255);
  EXPECT_EQ(crisp, (std::array<int, 3>{0, 0, 0})) << "the band in focus stays sharp";
  EXPECT_EQ(pixel(105, 5), (std::array<int, 3>{255, 255, 255}));
}
