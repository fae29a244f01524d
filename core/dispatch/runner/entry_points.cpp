// Entry points: one instance of commandTrampoline per key, built at compile
// time, so entry k passes exactly k.
#include "dispatch/runner/entry_points.h"

#include <utility>

#include "dispatch/commands/cmd_stack.h"

void (*trampolineTarget)(int key) = nullptr;

namespace {

commandDispatcher g_dispatcher = nullptr;
cmdStack* g_table = nullptr;

template <int K>
void commandTrampoline() {
  trampolineTarget(K);
}

template <std::size_t... K>
constexpr std::array<entryPoint, sizeof...(K)> makeTrampolineTable(std::index_sequence<K...>) {
  return {&commandTrampoline<static_cast<int>(K)>...};
}

void runTableCommand(unsigned number) {
  if (g_table) g_table->run(static_cast<int>(number) - kTableCommandBase);
}

}  // namespace

const std::array<entryPoint, kEntryPointCount> trampolineTable =
    makeTrampolineTable(std::make_index_sequence<kEntryPointCount>());

void dispatchRegisteredCommand(int key) {
  commandDispatcher dispatcher = g_dispatcher ? g_dispatcher : runTableCommand;
  dispatcher(static_cast<unsigned>(kTableCommandBase + key));
}

void setCommandDispatcher(commandDispatcher dispatcher) { g_dispatcher = dispatcher; }

cmdStack* registeredCommandTable() { return g_table; }
void setRegisteredCommandTable(cmdStack* table) { g_table = table; }
