// The remote configuration document and the cross-promotion feed as a server may send them:
// the configuration read applies what it can to an app manager and stops at the first
// fault, the feed read finds an entry or says why not; neither may fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/AdManager.h"
#include "config/XMLReader.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/Resources.h"
#include "engine/net/Xml.h"

namespace {
engine::Engine* g_engine = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  engine::Resources::SetContentDirectory(PINFALL_SOURCE_DIR "/content");
  engine::EngineConfig config;
  config.headless = true;
  config.offline = true;
  g_engine = new engine::Engine(config);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (engine::XmlParseResult r = engine::XmlDocument::Parse(text)) {
    AdManager m;
    engine::Rng rng(7);
    XMLReader::ReadStop stop =
        XMLReader::ReadAllCommonXmlData(r.document.root(), m, rng, {}, "http://127.0.0.1:1/cfg/allcomman.xml");
    if (stop.stopped() && stop.Describe().empty()) std::abort();  // a stop always says where
  }
  std::string why;
  if (!XMLReader::ReadFeed(text, "com.example.pinfall", &why) && why.empty()) std::abort();
  return 0;
}
