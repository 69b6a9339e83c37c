/*
 * Passes each line that gets past the debug switches first to the optional sink and then, unless
 * quiet, to a stderr logger built on first use.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::Log {
namespace {
bool g_debug = false;
bool g_forced = false;
bool g_quiet = false;
std::function<void(Level, std::string_view)> g_sink;

spdlog::logger& Logger() {
  static auto logger = [] {
    auto l = spdlog::stderr_color_st("pinfall");
    l->set_pattern("[%l] %v");
    // By default spdlog drops debug lines; Debug() has already done the filtering, so the logger
    // must let them through.
    l->set_level(spdlog::level::debug);
    return l;
  }();
  return *logger;
}

void Emit(Level lvl, std::string_view msg) {
  if (g_sink) g_sink(lvl, msg);
  if (g_quiet) return;
  switch (lvl) {
    case Level::Debug:
      // The message goes in as an argument, not as the format, so braces in it print unchanged.
      Logger().debug("{}", msg);
      break;
    case Level::Warn:
      Logger().warn("{}", msg);
      break;
    case Level::Error:
      Logger().error("{}", msg);
      break;
  }
}
}  // namespace

void SetDebugEnabled(bool on) { g_debug = on; }
bool DebugEnabled() { return g_debug || g_forced; }
void SetDebugForced(bool on) { g_forced = on; }
void Debug(std::string_view msg) {
  if (g_debug || g_forced) Emit(Level::Debug, msg);
}
void Warn(std::string_view msg) { Emit(Level::Warn, msg); }
void Error(std::string_view msg) { Emit(Level::Error, msg); }
void SetSink(std::function<void(Level, std::string_view)> sink) { g_sink = std::move(sink); }
void SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace engine::Log
