/*
 * Puts pugixml behind handles that expose none of its types: a document travels as a shared void
 * pointer and a node as pugixml's raw node pointer beside it. Parse builds the tree, root() gives
 * the first handle, and navigation makes further handles carrying the same document pointer. Since
 * copies share one tree, an edit through one handle shows through the others. Comments, text and
 * other non-elements are stepped over when walking children, siblings and parents.
 */
#include "engine/net/Xml.h"

#include <algorithm>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {

// Rebuilds pugixml's handle from the stored pointer. It owns nothing, so the pointer must belong
// to a living document.
pugi::xml_node N(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }
pugi::xml_document& D(const std::shared_ptr<void>& d) { return *static_cast<pugi::xml_document*>(d.get()); }

// The shared pointer remembers how to destroy an xml_document even after its type is erased to
// void.
std::shared_ptr<void> NewDoc() { return std::make_shared<pugi::xml_document>(); }

}  // namespace

std::string XmlNode::name() const { return node_ ? N(node_).name() : ""; }
std::string XmlNode::text() const { return node_ ? N(node_).child_value() : ""; }

// Here empty() means no such attribute, not an empty value: a="" counts as present.
bool XmlNode::hasAttribute(const std::string& name) const { return node_ && !N(node_).attribute(name.c_str()).empty(); }

std::optional<std::string> XmlNode::attribute(const std::string& name) const {
  if (!node_) return std::nullopt;
  pugi::xml_attribute a = N(node_).attribute(name.c_str());
  if (a.empty()) return std::nullopt;
  return std::string(a.value());
}

// The fallback stands in only for a missing attribute; a="" gives "". The number readers below use
// it for an empty value too.
std::string XmlNode::attribute(const std::string& name, const std::string& fallback) const {
  auto v = attribute(name);
  return v ? *v : fallback;
}

int XmlNode::attributeInt(const std::string& name, int fallback) const {
  auto v = attribute(name);
  if (!v || v->empty()) return fallback;
  // The whole value must be a number, trailing blanks aside: "12 " gives 12, while "12px" and
  // "12.5" give the fallback.
  char* end = nullptr;
  long n = std::strtol(v->c_str(), &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (!end || *end != '\0') return fallback;
  return static_cast<int>(n);
}

float XmlNode::attributeFloat(const std::string& name, float fallback) const {
  auto v = attribute(name);
  if (!v || v->empty()) return fallback;
  char* end = nullptr;
  float f = std::strtof(v->c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (!end || *end != '\0') return fallback;
  return f;
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (!node_) return out;
  for (pugi::xml_attribute a : N(node_).attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

XmlNode XmlNode::child(const std::string& name) const {
  if (!node_) return {};
  pugi::xml_node c = N(node_).child(name.c_str());
  return c ? XmlNode(doc_, c.internal_object()) : XmlNode();
}

std::vector<XmlNode> XmlNode::children() const {
  std::vector<XmlNode> out;
  if (!node_) return out;
  for (pugi::xml_node c : N(node_).children())
    if (c.type() == pugi::node_element) out.push_back(XmlNode(doc_, c.internal_object()));
  return out;
}

std::vector<XmlNode> XmlNode::children(const std::string& name) const {
  std::vector<XmlNode> out;
  if (!node_) return out;
  for (pugi::xml_node c : N(node_).children(name.c_str())) out.push_back(XmlNode(doc_, c.internal_object()));
  return out;
}

XmlNode XmlNode::parent() const {
  if (!node_) return {};
  pugi::xml_node p = N(node_).parent();
  // The root element's parent is the document node, which is not an element, so climbing ends
  // there with an empty handle.
  return p && p.type() == pugi::node_element ? XmlNode(doc_, p.internal_object()) : XmlNode();
}

XmlNode XmlNode::nextSibling() const {
  if (!node_) return {};
  for (pugi::xml_node s = N(node_).next_sibling(); s; s = s.next_sibling())
    if (s.type() == pugi::node_element) return XmlNode(doc_, s.internal_object());
  return {};
}

void XmlNode::setAttribute(const std::string& name, const std::string& value) {
  if (!node_) return;
  pugi::xml_node n = N(node_);
  pugi::xml_attribute a = n.attribute(name.c_str());
  // An existing attribute keeps its place; a new one goes last.
  if (a.empty()) a = n.append_attribute(name.c_str());
  a.set_value(value.c_str());
}

XmlNode XmlNode::appendChild(const std::string& name) {
  if (!node_) return {};
  pugi::xml_node c = N(node_).append_child(name.c_str());
  return c ? XmlNode(doc_, c.internal_object()) : XmlNode();
}

void XmlNode::removeChild(const XmlNode& child) {
  // Removes direct children only. The removed subtree is freed, so handles into it must not be
  // used afterwards, even though they still hold the document.
  if (node_ && child.node_) N(node_).remove_child(N(child.node_));
}

XmlDocument::XmlDocument() : doc_(NewDoc()) {}

XmlParseResult XmlDocument::Parse(std::string_view text) {
  XmlParseResult r;
  auto& doc = D(r.document.doc_);
  // load_buffer works on its own copy, so the text need not outlive this call.
  pugi::xml_parse_result pr = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!pr) {
    r.error = pr.description();
    // For a UTF-16 or UTF-32 document the parser counts in its converted copy, which can
    // run past the end of the text given.
    r.offset = std::min(static_cast<size_t>(pr.offset), text.size());
  } else {
    // The parser takes fragments; a document has exactly one root element.
    int roots = 0;
    for (pugi::xml_node c : doc.children()) {
      if (c.type() != pugi::node_element) continue;
      // Acts on the second root only, so with three roots the offset still points at the second. A
      // negative offset_debug means the position is unknown and becomes 0.
      if (++roots == 2) {
        r.error = "more than one root element";
        r.offset = static_cast<size_t>(c.offset_debug() > 0 ? c.offset_debug() : 0);
      }
    }
  }
  // Drops whatever was built before the fault, so a failed result never carries a partial tree.
  if (!r.ok()) r.document = XmlDocument();
  return r;
}

XmlNode XmlDocument::root() const {
  pugi::xml_node e = D(doc_).document_element();
  return e ? XmlNode(doc_, e.internal_object()) : XmlNode();
}

XmlNode XmlDocument::SetRoot(const std::string& name) {
  // An existing root is returned whatever its name; adding another would break the one-root rule
  // Parse enforces.
  if (XmlNode r = root()) return r;
  pugi::xml_node e = D(doc_).append_child(name.c_str());
  return XmlNode(doc_, e.internal_object());
}

std::string XmlDocument::ToString() const {
  std::ostringstream s;
  // Indents by two spaces; pugixml writes an XML declaration first when the tree has none.
  D(doc_).save(s, "  ");
  return s.str();
}

}  // namespace engine
