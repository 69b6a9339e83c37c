// XML documents (the remote configuration, the promotion feeds). Parsing never throws:
// a document that is not well-formed gives a result with the error and where it is.
//
//   engine::XmlParseResult r = engine::XmlDocument::Parse(text);
//   if (!r) { Log::Debug(r.error + " at " + std::to_string(r.offset)); return; }
//   engine::XmlNode ads = r.document.root().child("AdType");
//   std::string rotation = ads.attribute("RotationType", "1,2,3");
//
// Nodes are cheap handles; they keep their document alive. An empty node (a missing
// child) answers every question with empty values, so lookups can be chained.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class XmlDocument;

class XmlNode {
 public:
  XmlNode() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string name() const;
  // The element's own text (its first text child), e.g. "5" for <Level>5</Level>.
  std::string text() const;

  bool hasAttribute(const std::string& name) const;
  std::optional<std::string> attribute(const std::string& name) const;
  std::string attribute(const std::string& name, const std::string& fallback) const;
  // The attribute as a whole number; `fallback` when absent or not a number.
  int attributeInt(const std::string& name, int fallback = 0) const;
  float attributeFloat(const std::string& name, float fallback = 0) const;
  // Every attribute in document order.
  std::vector<std::pair<std::string, std::string>> attributes() const;

  // The first child element with this name.
  XmlNode child(const std::string& name) const;
  // Child elements in order (all, or those with this name).
  std::vector<XmlNode> children() const;
  std::vector<XmlNode> children(const std::string& name) const;
  XmlNode parent() const;
  XmlNode nextSibling() const;

  // Editing (merging documents).
  void setAttribute(const std::string& name, const std::string& value);
  XmlNode appendChild(const std::string& name);
  void removeChild(const XmlNode& child);

  bool operator==(const XmlNode& o) const { return node_ == o.node_; }

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<void> doc, void* node) : doc_(std::move(doc)), node_(node) {}
  std::shared_ptr<void> doc_;
  void* node_ = nullptr;
};

struct XmlParseResult;

// Copies share one document.
class XmlDocument {
 public:
  // An empty document without a root.
  XmlDocument();
  static XmlParseResult Parse(std::string_view text);

  // The document element.
  XmlNode root() const;
  // The document element; one named `name` is made when there is none.
  XmlNode SetRoot(const std::string& name);
  std::string ToString() const;

 private:
  std::shared_ptr<void> doc_;
};

struct XmlParseResult {
  XmlDocument document;  // empty when the text is not well-formed
  std::string error;     // empty on success
  size_t offset = 0;     // byte offset of the fault in the text
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

}  // namespace engine
