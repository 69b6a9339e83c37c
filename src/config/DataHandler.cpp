/*
 * Loads one configuration in up to two steps and leaves the result in merged_. The per-app
 * document comes first and may be absent; the common one, downloaded or built in, is required.
 * Merge then changes the common tree in place. Callers wait for LoadData to finish and look at
 * outcome() before they use document().
 */
#include "config/DataHandler.h"

#include "config/RemoteFetch.h"
#include "engine/core/Log.h"
#include "engine/net/Resources.h"

using engine::Log::Debug;

namespace DataLoader {

namespace {

const char* kBuiltInCommon = "allcomman";

}  // namespace

// The strings are taken by value because the routine is suspended during downloads and could
// outlive a caller's temporaries.
engine::Routine DataHandler::LoadData(std::string XMLLink, bool LoadLocalXml) {
  // Everything is reset first, so a second load cannot report the first one's document or
  // override.
  outcome_ = LoadOutcome::Pending;
  gotPerApp_ = false;
  perAppRoot_ = {};
  merged_ = engine::XmlDocument();

  if (!perAppUrl.empty()) {
    url_ = perAppUrl;
    engine::WebRequest req = config::FetchDocument(url_);
    co_await req.Wait();
    if (!req.error().empty()) {
      Debug("configuration: no per-app document (" + url_ + ": " + req.error() + "); the common one applies alone");
    } else {
      // A malformed override ends the whole load before the common document is even asked for,
      // unlike a failed download, which is only logged.
      engine::XmlParseResult r = engine::XmlDocument::Parse(req.text());
      if (!r) {
        Debug("configuration: " + url_ + " is not well-formed XML (" + r.error + " at byte " +
              std::to_string(r.offset) + "); nothing is applied");
        outcome_ = LoadOutcome::Malformed;
        co_return;
      }
      gotPerApp_ = true;
      engine::XmlNode root = r.document.root();
      // A root with another name becomes an empty node, which Merge ignores; gotPerApp_ stays true
      // all the same.
      perAppRoot_ = root.name() == "GameData" ? root : engine::XmlNode();
    }
  }

  std::string text;
  if (LoadLocalXml) {
    url_ = kBuiltInCommon;
    std::optional<std::string> builtIn = engine::Resources::LoadText(kBuiltInCommon);
    if (!builtIn) {
      Debug("configuration: no built-in document \"allcomman\"");
      outcome_ = LoadOutcome::NoDocument;
      co_return;
    }
    text = std::move(*builtIn);
  } else {
    url_ = XMLLink;
    engine::WebRequest req = config::FetchDocument(url_);
    co_await req.Wait();
    if (!req.error().empty()) {
      Debug("configuration: " + url_ + " not downloaded: " + req.error());
      outcome_ = LoadOutcome::NoDocument;
      co_return;
    }
    text = req.text();
  }
  engine::XmlParseResult r = engine::XmlDocument::Parse(text);
  if (!r) {
    Debug("configuration: " + url_ + " is not well-formed XML (" + r.error + " at byte " + std::to_string(r.offset) +
          "); nothing is applied");
    outcome_ = LoadOutcome::Malformed;
    co_return;
  }
  merged_ = r.document;
  if (gotPerApp_) Merge(merged_.root(), perAppRoot_);
  outcome_ = LoadOutcome::Document;
}

// The node is passed by value but refers to the document's own tree, so the changes show up in
// merged_.
void DataHandler::Merge(engine::XmlNode commonRoot, const engine::XmlNode& overrideRoot) {
  if (!commonRoot || !overrideRoot) return;
  engine::XmlNode from = overrideRoot.child("AdType");
  engine::XmlNode to = commonRoot.child("AdType");
  // "AdType" attributes are replaced only when both documents have the element; it is not created
  // here.
  if (from && to)
    for (const char* name : {"RotationType", "RotationRewardType"})
      if (auto v = from.attribute(name)) to.setAttribute(name, *v);
  if (auto id = overrideRoot.child("UnityAds").attribute("ID"))
    commonRoot.appendChild("UnityAds").setAttribute("ID", *id);
}

}  // namespace DataLoader
