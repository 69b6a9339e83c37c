// Log lines. Debug lines are the game's console chatter and are off unless switched on;
// warnings and errors always reach stderr. Tests can capture every line with a sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::Log {

enum class Level { Debug, Warn, Error };

void SetDebugEnabled(bool on);
bool DebugEnabled();
// Debug lines stay on whatever SetDebugEnabled says (a developer's console, tests that
// read the lines): the game switches its own output by configuration.
void SetDebugForced(bool on);
void Debug(std::string_view msg);
void Warn(std::string_view msg);
void Error(std::string_view msg);
// Receives every line that is emitted (debug lines only while enabled). Empty: none.
void SetSink(std::function<void(Level, std::string_view)> sink);
// Keeps stderr quiet (tests that provoke errors on purpose).
void SetQuiet(bool quiet);

}  // namespace engine::Log
