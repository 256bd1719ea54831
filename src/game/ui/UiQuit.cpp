/*
 * Starts the quit panel hidden, without a fade, and wires its two answers: Yes asks the input for
 * the program's end, and No fades the panel out. The node table lists what the code needs from the
 * screen file.
 */
#include "game/ui/UiQuit.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenFile.h"
#include "game/ui/UiExtensions.h"

namespace Tamber::Zemrold {

void UiQuitScreen::Start() {
  Hide(true);
  Ui::UiExtensions::AddSingleClickListener(_yes, [this] { _input.RequestQuit(); });
  Ui::UiExtensions::AddSingleClickListener(_no, [this] { Hide(false); });
}

namespace {
constexpr Engine::ScreenNode UiQuitScreenNodes[] = {
    Engine::ScreenNode::Of(UiQuitScreen::Nodes::Title),
    Engine::ScreenNode::Of(UiQuitScreen::Nodes::Yes),
    Engine::ScreenNode::Of(UiQuitScreen::Nodes::No),
};
}  // namespace
const Engine::ScreenTable UiQuitScreen::Table{"ui/quit.json", UiQuitScreenNodes};

}  // namespace Tamber::Zemrold
