// Fetches the remote configuration: the per-app override first, then the common document
// (or the built-in copy "allcomman"), and lays the override over the common one.
//
//   DataLoader::DataHandler handler;
//   handler.perAppUrl = base + packageIdentifier + ".xml";
//   co_await handler.LoadData(commonUrl, false);
//   if (handler.outcome() == DataLoader::LoadOutcome::Document) Apply(handler.document().root());
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/net/Xml.h"

namespace DataLoader {

enum class LoadOutcome {
  Pending,
  Document,    // a merged document is ready
  NoDocument,  // the common document could not be downloaded
  Malformed,   // a downloaded document was not well-formed XML: nothing more happens
};

class DataHandler {
 public:
  // The per-app override's address; empty: no override is asked for.
  std::string perAppUrl;

  // A routine: run it with co_await from a routine of the component that owns this
  // handler. It waits for each download in turn without holding up the frame loop.
  engine::Routine LoadData(std::string XMLLink, bool LoadLocalXml);

  LoadOutcome outcome() const { return outcome_; }
  // The merged document (empty unless the outcome is Document).
  const engine::XmlDocument& document() const { return merged_; }
  bool gotPerAppDocument() const { return gotPerApp_; }

  // Lays an override's root "GameData" over the common document's root: its "AdType"
  // "RotationType" and "RotationRewardType" replace the common ones, and its "UnityAds"
  // "ID" is copied in as a new "UnityAds" element. Missing parts are skipped.
  static void Merge(engine::XmlNode commonRoot, const engine::XmlNode& overrideRoot);

 private:
  std::string url_;  // the address being fetched
  engine::XmlNode perAppRoot_;
  engine::XmlDocument merged_;
  bool gotPerApp_ = false;
  LoadOutcome outcome_ = LoadOutcome::Pending;
};

}  // namespace DataLoader
