/*
 * Turns replay text into an action list and back, with ParseReplay as the one place where the
 * format's limits are enforced. Reading loads the whole file and hands it to the parser; writing
 * formats the actions, parses that text again and touches the disk only if it passes. The parser
 * fills a local Replay and copies it out as its last step, so a failed parse leaves the caller's
 * object as it was. Failures come back as false, with a message when the caller gave somewhere to
 * put it.
 */
#include "levelrun/Replay.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace levelrun {

using engine::Vector2;
using json = nlohmann::json;

namespace {

// The type test must come first, because get<double>() throws on a string or a list. Both ends of
// the range are allowed: 1000 and -1000 pass, 1000.5 does not.
bool Coordinate(const json& j) {
  return j.is_number() && std::isfinite(j.get<double>()) && std::fabs(j.get<double>()) <= kMaxReplayCoordinate;
}

bool ReadPoint(const json& j, Vector2* out) {
  if (!j.is_array() || j.size() != 2 || !Coordinate(j[0]) || !Coordinate(j[1])) return false;
  *out = {static_cast<float>(j[0].get<double>()), static_cast<float>(j[1].get<double>())};
  return true;
}

// A time in seconds within a run's reach.
bool Seconds(const json& j) {
  return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0 && j.get<double>() <= kMaxGameSeconds;
}

// Always JSON: a value that is not a finite number is written as null, which no reader
// takes for a number.
std::string Num(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[32];
  // There are always three decimals, so trimming zeros stops at the point and never eats into the
  // whole part: 100 goes "100.000", "100.", "100", and 1.5 ends as "1.5". A tiny negative such as
  // -0.0001 comes down to "-0", which the last test turns into "0".
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string Point(Vector2 p) { return "[" + Num(p.x) + ", " + Num(p.y) + "]"; }

}  // namespace

bool ParseReplay(const std::string& text, Replay* out, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // With false as the third argument a syntax error throws nothing and gives a discarded value
  // instead, which the next line rejects.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("a replay is a JSON object");
  Replay r;
  if (doc.contains("level")) {
    // The range is checked on 64 bits before the value is narrowed to int. A level written as 2.0
    // is a float to the parser and is refused.
    if (!doc["level"].is_number_integer() || doc["level"].get<int64_t>() < 0 || doc["level"].get<int64_t>() > 100000)
      return fail("\"level\" must be a whole number from 0 to 100000");
    r.level = doc["level"].get<int>();
  }
  if (doc.contains("actions")) {
    if (!doc["actions"].is_array()) return fail("\"actions\" must be a list");
    for (size_t i = 0; i < doc["actions"].size(); ++i) {
      const json& a = doc["actions"][i];
      std::string where = "action " + std::to_string(i + 1) + ": ";
      if (!a.is_object() || !a.contains("at") || !Seconds(a["at"]))
        return fail(where + "needs \"at\" (seconds from 0 to " + Num(kMaxGameSeconds) + ")");
      Action act;
      act.at = a["at"].get<double>();
      // An action holding both keys is read as a tap, and its "drag" is neither checked nor kept.
      if (a.contains("tap")) {
        if (!ReadPoint(a["tap"], &act.from))
          return fail(where + "\"tap\" must be [x, y] within " + Num(kMaxReplayCoordinate) + " of the centre");
        act.kind = Action::Kind::Tap;
      } else if (a.contains("drag")) {
        const json& d = a["drag"];
        if (!d.is_object() || !d.contains("from") || !d.contains("to") || !ReadPoint(d["from"], &act.from) ||
            !ReadPoint(d["to"], &act.to))
          return fail(where + "\"drag\" needs \"from\": [x, y] and \"to\": [x, y] within " + Num(kMaxReplayCoordinate) +
                      " of the centre");
        act.kind = Action::Kind::Drag;
        // A drag that gives no length takes half a second.
        act.seconds = 0.5;
        if (d.contains("seconds")) {
          if (!Seconds(d["seconds"]))
            return fail(where + "a drag's \"seconds\" must be from 0 to " + Num(kMaxGameSeconds));
          act.seconds = d["seconds"].get<double>();
        }
      } else {
        return fail(where + "needs \"tap\" or \"drag\"");
      }
      r.actions.push_back(act);
    }
  }
  // Equal times are accepted: 1.5 then 1.5 passes, 1.5 then 1.4 fails.
  for (size_t i = 1; i < r.actions.size(); ++i)
    if (r.actions[i].at < r.actions[i - 1].at) return fail("actions must be in time order");
  *out = r;
  return true;
}

bool ReadReplay(const std::string& path, Replay* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (!ParseReplay(ss.str(), out, error)) {
    // ParseReplay sets the message on every failure, so there is text here to put the path in
    // front of.
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

// Times and points are rounded to three decimals, so 1.23456 is written as 1.235 and reads back as
// that.
std::string ReplayText(const Replay& r) {
  std::string s = "{\"level\": " + std::to_string(r.level) + ", \"actions\": [";
  for (size_t i = 0; i < r.actions.size(); ++i) {
    const Action& a = r.actions[i];
    s += i ? ",\n  " : "\n  ";
    if (a.kind == Action::Kind::Tap)
      s += "{\"at\": " + Num(a.at) + ", \"tap\": " + Point(a.from) + "}";
    else
      s += "{\"at\": " + Num(a.at) + ", \"drag\": {\"from\": " + Point(a.from) + ", \"to\": " + Point(a.to) +
           ", \"seconds\": " + Num(a.seconds) + "}}";
  }
  s += r.actions.empty() ? "]}\n" : "\n]}\n";
  return s;
}

bool WriteReplay(const std::string& path, const Replay& r, std::string* error) {
  // What is written must read back: the reader's own checks decide.
  Replay back;
  std::string why;
  // A coordinate that is not finite is written as null, fails ReadPoint here, and so stops the
  // write before a folder or file is created.
  if (!ParseReplay(ReplayText(r), &back, &why)) {
    if (error) *error = "not writing " + path + ": " + why;
    return false;
  }
  std::error_code ec;
  // An error in creating the folder is not reported by itself; if the folder is really missing,
  // opening the file fails and that is reported.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path);
  if (out) out << ReplayText(r);
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace levelrun
