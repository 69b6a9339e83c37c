// XML documents as the remote configuration and the promotion feeds arrive: parsed, every
// element and attribute read the ways the readers read them, written out and parsed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/net/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::XmlParseResult r = engine::XmlDocument::Parse(text);
  if (!r) {
    if (r.offset > text.size()) std::abort();
    return 0;
  }
  std::vector<engine::XmlNode> todo{r.document.root()};
  size_t seen = 0;
  while (!todo.empty() && ++seen < 100000) {
    engine::XmlNode n = todo.back();
    todo.pop_back();
    if (!n) continue;
    (void)n.text();
    for (auto& [name, value] : n.attributes()) {
      (void)n.attributeInt(name, 7);
      (void)n.attributeFloat(name, 7);
      // A repeated name (which the parser lets through) reads as its first value.
      if (!n.hasAttribute(name)) std::abort();
      (void)value;
    }
    (void)n.child("AdType").attribute("RotationType", "1,2,3");
    for (auto& c : n.children()) todo.push_back(c);
  }
  if (!engine::XmlDocument::Parse(r.document.ToString())) std::abort();  // what we write reads back
  return 0;
}
