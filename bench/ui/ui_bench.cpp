// Interface, input and sound costs per frame, headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip_library.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widgets.hpp"

namespace ab {
namespace {

// Times the per-frame work of widgets, overlay drawing, input and playing sounds, plus the
// synthesis of the clip library, with no window or sound device. The widget case uses UiWorld,
// where the hook starts an interface frame at the beginning of each engine frame, so that mouse
// input queued before a step is there for the widgets. The overlay and input cases drive their
// objects directly, without an engine.
struct Hooks : FrameHooks {
  Engine* engine = nullptr;
  void beginFrame(float) override { beginUiFrame(*engine); }
};

// The engine and the hooks point at each other, so a UiWorld has to stay where it was built. The
// hook's engine pointer is set before the hooks are installed because beginFrame dereferences it
// unchecked.
struct UiWorld {
  Engine engine;
  Hooks hooks;
  std::shared_ptr<Input> input = std::make_shared<Input>();
  UiWorld() {
    hooks.engine = &engine;
    engine.setFrameHooks(&hooks);
    engine.setService<Input>(input);
    engine.setService<UiSystem>(UiSystem::create());
  }
};

// A HUD-sized layout: panels of buttons with captions and bars, the pointer moving and clicking.
void widgetFrame(benchmark::State& state) {
  UiWorld w;
  // The argument counts widgets, and each panel accounts for four: itself, two buttons and a bar.
  // So 64 makes 16 panels and 256 makes 64; a remainder would be dropped.
  const int panels = int(state.range(0)) / 4;
  for (int p = 0; p < panels; ++p) {
    Entity* panel = w.engine.scene().createEntity("panel");
    auto* pr = panel->addComponent<RectTransform>();
    pr->anchorMin = pr->anchorMax = {0, 0};
    // Sixteen panels to a row, 110 apart, which leaves gaps of 10. Panel 17 is column 1 of row 1,
    // at (150, 150).
    pr->anchoredPosition = {float(40 + (p % 16) * 110), float(40 + (p / 16) * 110)};
    pr->sizeDelta = {100, 100};
    for (int i = 0; i < 2; ++i) {
      Entity* b = w.engine.scene().createEntity("button", panel);
      auto* br = b->addComponent<RectTransform>();
      // Offsets of -20 and 20 with a height of 36 keep the two buttons 4 apart, so they don't
      // overlap.
      br->anchoredPosition = {0, i * 40.0f - 20};
      br->sizeDelta = {90, 36};
      b->addComponent<Button>()->caption = "Fire";
    }
    Entity* bar = w.engine.scene().createEntity("bar", panel);
    bar->addComponent<RectTransform>()->sizeDelta = {90, 8};
    auto* img = bar->addComponent<UiImage>();
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = 0.6f;
  }
  int frame = 0;
  for (auto _ : state) {
    // The pointer moves every frame and wraps within 1280 × 720, so hover state keeps changing.
    // Frame 110 puts it at (110, 50), and as a tenth frame it also clicks at (110, 100).
    w.input->moveMouse({float(frame % 1280), float((frame * 7) % 720)});
    if (frame % 10 == 0) w.input->click({float(frame % 1280), 100});
    w.engine.step();
    ++frame;
    benchmark::DoNotOptimize(w.engine.service<UiSystem>()->drawList().commands().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(widgetFrame)->Name("Ui/WidgetFrame")->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// The HUD's per-frame overlay: unit markers with labels and warning lines.
void overlayFrame(benchmark::State& state) {
  UiSystem ui;
  Input input;
  const int markers = int(state.range(0));
  const TextStyle label{16, Color::hex(0x4FA3FF), TextAlign::LowerCenter};
  for (auto _ : state) {
    ui.beginFrame(&input);
    Overlay& o = ui.overlay();
    for (int i = 0; i < markers; ++i) {
      // The steps of 37 and 53 scatter the markers while repeating the same places on each pass,
      // so every iteration draws the same picture. Marker 40 lands at (200, 680).
      const Vec2 p{float(i * 37 % 1280), float(i * 53 % 720)};
      o.marker(p, 24, Color::hex(0xFF5A4F));
      o.text(p + Vec2{0, 14}, "J-10 2.35 KM", label);
      o.line({640, 360}, p, Color::hex(0xFFB02E, 0.85f));
    }
    benchmark::DoNotOptimize(ui.drawList().commands().data());
  }
  state.SetItemsProcessed(state.iterations() * markers);
}
BENCHMARK(overlayFrame)->Name("Ui/OverlayMarkers")->Arg(64)->Unit(benchmark::kMicrosecond);

// One pass covers a press and a release of both a key and a touch, with a newFrame after each.
// Everything pressed is let go before the pass ends, so the next one starts from the same state.
void inputFrame(benchmark::State& state) {
  Input in;
  for (auto _ : state) {
    in.pressKey(Key::W);
    in.moveMouse({100, 100});
    in.touchDown(1, {10, 10});
    in.newFrame();
    in.releaseKey(Key::W);
    in.touchUp(1);
    in.newFrame();
    benchmark::DoNotOptimize(in.getKeyUp(Key::W));
  }
}
BENCHMARK(inputFrame)->Name("Input/TwoFrames");

void synthesiseLibrary(benchmark::State& state) {
  for (auto _ : state) {
    // The library is built anew on each pass, so the synthesis itself is timed and not a lookup in
    // a finished one.
    ClipLibrary lib = ClipLibrary::synthesised();
    benchmark::DoNotOptimize(lib.get("engine").get());
  }
}
BENCHMARK(synthesiseLibrary)->Name("Audio/SynthesiseClips")->Unit(benchmark::kMillisecond);

// Engine sounds of a 256-aircraft battle, without a device.
void playingSources(benchmark::State& state) {
  Engine engine;
  engine.setService<Audio>(Audio::createNull());
  auto clip = ClipLibrary::standard().get("engine");
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = engine.scene().createEntity("jet")->addComponent<AudioSource>();
    // All sources share one clip, and looping keeps them from running out, so the load stays the
    // same however many steps are timed.
    s->clip = clip;
    s->loop = true;
    s->play();
  }
  for (auto _ : state) engine.step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(playingSources)->Name("Audio/PlayingSources")->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ab
