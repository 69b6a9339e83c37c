// A page's address as the game's options, and the folders a page may name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/ProgramArguments.h"

using namespace engine;

namespace {

TEST(ProgramArgumentsTest, QueryParametersBecomeOptions) {
  using Args = std::vector<std::string>;
  struct Case {
    std::string query;
    Args args;
  };
  const Case cases[] = {
      {"", {}},
      {"?", {}},
      {"?level=3&replay=content/replays/level03.json&no-ads&seed=7",
       {"--level=3", "--replay=content/replays/level03.json", "--no-ads", "--seed=7"}},
      // Decoded; '+' is a space; an empty value is a flag; empty pieces are skipped.
      {"?replay=content%2Freplays%2Flevel01.json&&print-saved=&ad-fill=after%3A3",
       {"--replay=content/replays/level01.json", "--print-saved", "--ad-fill=after:3"}},
      {"?remote-url=http%3A%2F%2F127.0.0.1%3A8000%2F&x=a+b", {"--remote-url=http://127.0.0.1:8000/", "--x=a b"}},
      // A value that looks like an option stays the value of its name.
      {"?seed=-5", {"--seed=-5"}},
      // A broken escape is kept as written; an '=' in a value stays.
      {"?a=%zz%4&b=c=d", {"--a=%zz%4", "--b=c=d"}},
      // No name: what the parser makes of it is its usage error, not a silent option.
      {"?=5", {"--=5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsFromQuery(c.query), c.args) << c.query;
}

TEST(ProgramArgumentsTest, PathsAreInsideAFolderOnlyOnceResolved) {
  struct Case {
    std::string path;
    bool inside;
  };
  const Case cases[] = {
      {"content/replays/level01.json", true},
      {"/content/replays/level01.json", true},
      {"./content/x/../replays/a.json", true},
      {"content", true},
      {"content/../etc/passwd", false},
      {"../content/../../etc", false},
      {"contents/a.json", false},
      {"/proc/self/environ", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInsideFolder(c.path, "content"), c.inside) << c.path;
  EXPECT_TRUE(IsInsideFolder("/data/sub", "/data"));
  EXPECT_FALSE(IsInsideFolder("/data/../content", "/data"));
  EXPECT_FALSE(IsInsideFolder("/database", "/data"));
}

}  // namespace
