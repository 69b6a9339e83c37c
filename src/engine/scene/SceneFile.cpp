/*
 * Builds trees of game objects from JSON content, either in slices as a scene job or in one go for
 * prefabs and given text. Builder first parses the root file and the files it names, then works
 * through a queue of entries that point into those documents. References between objects are noted
 * while building and resolved after the last object exists, since an entry may name an object that
 * comes later. Prepare must run before Step, and a true from Step means finished or failed, so
 * callers have to check for an error.
 */
#include "engine/scene/SceneFile.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/net/Resources.h"

namespace engine::scene {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string ContentDirectory() { return Resources::ContentDirectory(); }

// A path starting with '/' is taken as it stands; others are joined to the content directory.
std::string ContentPath(const std::string& relative) {
  if (!relative.empty() && relative[0] == '/') return relative;
  return (fs::path(ContentDirectory()) / relative).string();
}

namespace {

// `out` is written only on success. An empty file counts as read and gives empty text, which the
// JSON parser then refuses.
bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  *out = ss.str();
  return true;
}

// Content is written by hand: a number beyond these is a slip (a stray exponent), and once
// multiplied by rotations and scales would reach the physics as infinity.
constexpr double kMaxNumber = 1e6;
// Deeper nesting is a generated or broken file, and would exhaust the stack of everything
// that walks an object tree.
constexpr int kMaxDepth = 64;

std::string NumberText(double v) {
  std::ostringstream ss;
  ss << v;
  return ss.str();
}

// A whole number held in a JSON number of any kind, within [lo, hi].
bool WholeNumber(const json& v, long long lo, long long hi, long long* out) {
  if (v.is_number_unsigned()) {
    // Compared while still unsigned, because a value above the signed 64-bit range could turn
    // negative in the cast. `hi` must not be negative, since it is cast as well.
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(hi)) return false;
    *out = static_cast<long long>(v.get<unsigned long long>());
  } else if (v.is_number_integer()) {
    *out = v.get<long long>();
  } else if (v.is_number_float()) {
    // Compared as doubles first: converting an out-of-range double to an integer is undefined.
    double d = v.get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // 3.0 passes and gives 3; 3.5 does not equal its floor and fails.
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) || d != std::floor(d)) return false;
    *out = static_cast<long long>(d);
  } else {
    return false;
  }
  return *out >= lo && *out <= hi;
}

// The keys BuildEntry accepts. Any other key is an error, so a misspelt one is noticed; a new key
// has to be added here as well as handled there.
const std::set<std::string> kObjectKeys = {"id",    "name", "tag",        "layer",    "active",  "position", "rotation",
                                           "scale", "rect", "components", "children", "include", "prefab"};

// One file's id namespace.
struct Scope {
  std::string file;
  // The scope of the including file, null for the root file. Lookup climbs this chain when an id
  // is not found nearer.
  Scope* parent = nullptr;
  std::map<std::string, GameObject*> ids;
  std::map<std::string, Scope*> nested;  // included files and prefabs by their entry id
};

struct WorkItem {
  WorkItem(const json* e, GameObject* p, Scope* s, const json* ov = nullptr)
      : entry(e), parent(p), scope(s), overrides(ov) {}
  // Points into a document owned by Builder::docs_, so an item must not outlive its Builder.
  const json* entry;
  GameObject* parent;
  Scope* scope;
  const json* overrides;  // a prefab entry's own keys, applied to the prefab root
  std::string exportAs;   // id under which the root is known outside its file
  // The scope of the file holding the include or prefab entry, null for ordinary objects. It
  // receives exportAs, and references in override components are looked up from it.
  Scope* outer = nullptr;
};

// A reference read from a file but not yet filled in. It keeps the scope, because the same id can
// mean different objects in different files, and the text for an error message, because the entry
// is no longer at hand when it is resolved.
struct PendingRef {
  Scope* scope;
  const TypeDesc* type;
  void* address;
  std::string id;
  std::string where;
};

// Handles one root file and is used once. It owns the parsed documents and the scopes, but holds
// plain pointers to the game objects it makes.
class Builder {
 public:
  explicit Builder(std::string rootFile) : rootFile_(std::move(rootFile)) {}

  // Loads a file (and, recursively, everything it includes), counting the objects.
  bool Prepare(const std::string* inlineText) {
    const json* doc = inlineText ? ParseText(*inlineText, rootFile_) : Load(rootFile_);
    if (!doc) return false;
    rootDoc_ = doc;
    // Also reached when an included file failed, since the root document itself parsed; failed()
    // and the next Step report that error.
    return true;
  }

  // Builds up to `budget` objects; true when everything is built and resolved.
  bool Step(int budget, GameObject* parent) {
    if (failed()) return true;
    if (!started_) {
      started_ = true;
      Scope* s = NewScope(rootFile_, nullptr);
      for (auto& e : (*rootDoc_)["objects"]) queue_.push_back({&e, parent, s});
    }
    // The budget counts queue entries, not objects: an include costs one however many roots it
    // builds in place. Children are queued and counted on their own.
    while (budget-- > 0 && !queue_.empty() && !failed()) {
      // Copied out before pop_front, because BuildEntry adds to the queue while it still uses the
      // item.
      WorkItem w = queue_.front();
      queue_.pop_front();
      BuildEntry(w);
      ++built_;
    }
    if (failed()) return true;
    if (!queue_.empty()) return false;
    ResolveRefs();
    done_ = true;
    return true;
  }

  float progress() const {
    if (done_) return 1.0f;
    // Stays short of 1 until the references are resolved: 100 entries built of 200 counted gives
    // 0.475.
    return total_ > 0 ? 0.95f * static_cast<float>(built_) / static_cast<float>(total_) : 0.0f;
  }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  const json* ParseText(const std::string& text, const std::string& file) {
    json doc = json::parse(text, nullptr, false);
    // Fail returns nothing, so the comma supplies the null result. With exceptions turned off in
    // the parse call, bad text comes back as a discarded value.
    if (doc.is_discarded()) return Fail(file + ": not valid JSON"), nullptr;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      return Fail(file + ": expected an object with an \"objects\" list"), nullptr;
    // Stored before the walk below, which may load more files into docs_. A std::map keeps `slot`
    // valid through those inserts, and the unique_ptr keeps the document's address fixed for the
    // pointers taken into it.
    auto& slot = docs_[file];
    slot = std::make_unique<json>(std::move(doc));
    CountAndPreload(*slot, file);
    return slot.get();
  }

  const json* Load(const std::string& file) {
    auto it = docs_.find(file);
    // A file used several times is parsed and counted once. CountAndPreload has already filled
    // this when BuildEntry asks, so building does not wait for the disk.
    if (it != docs_.end()) return it->second.get();
    if (loading_.count(file)) return Fail(file + ": includes itself"), nullptr;
    std::string text;
    if (!ReadFile(ContentPath(file), &text)) return Fail(file + ": cannot read " + ContentPath(file)), nullptr;
    loading_.insert(file);
    const json* d = ParseText(text, file);
    loading_.erase(file);
    return d;
  }

  // Walks the object tree with a list of its own rather than the stack.
  void CountAndPreload(const json& doc, const std::string& file) {
    std::vector<std::pair<const json*, int>> lists{{&doc["objects"], 1}};
    while (!lists.empty() && !failed()) {
      // Copied out of the vector before pop_back, as the push_back below can reallocate it.
      auto [list, depth] = lists.back();
      lists.pop_back();
      // The file's top list is level 1, so a list at level 64 is accepted and a non-empty one at
      // level 65 is not.
      if (depth > kMaxDepth && !list->empty())
        return Fail(file + ": objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
      for (auto& e : *list) {
        // Passed over without an error here; BuildEntry reports it when it gets there.
        if (!e.is_object()) continue;
        ++total_;
        if (e.contains("include") && e["include"].is_string()) Load(e["include"].get<std::string>());
        if (e.contains("prefab") && e["prefab"].is_string()) Load(e["prefab"].get<std::string>());
        if (e.contains("children") && e["children"].is_array()) lists.push_back({&e["children"], depth + 1});
      }
    }
  }

  Scope* NewScope(const std::string& file, Scope* parent) {
    scopes_.push_back(std::make_unique<Scope>());
    Scope* s = scopes_.back().get();
    s->file = file;
    s->parent = parent;
    return s;
  }

  void Fail(const std::string& msg) {
    // The first message is kept. failed() tests this text, so `msg` must not be empty.
    if (error_.empty()) error_ = msg;
  }

  static std::string Describe(const json& e) {
    std::string d;
    if (e.contains("name") && e["name"].is_string()) d = "'" + e["name"].get<std::string>() + "'";
    if (e.contains("id") && e["id"].is_string())
      d += (d.empty() ? "" : " ") + std::string("(id ") + e["id"].get<std::string>() + ")";
    return d.empty() ? "(unnamed)" : d;
  }

  // Handles three kinds of entry: an include builds the other file's roots under the same parent,
  // a prefab builds one root with this entry's keys laid over it, and the rest become game
  // objects. Included and prefab roots are built by a direct call back into this method, while
  // children wait in the queue.
  void BuildEntry(const WorkItem& w) {
    const json& e = *w.entry;
    if (!e.is_object()) return Fail(w.scope->file + ": every entry of an object list must be an object");
    std::string where = w.scope->file + ": object " + Describe(e);
    for (auto& [k, v] : e.items())
      if (!kObjectKeys.count(k)) return Fail(where + ": unknown key '" + k + "'");
    if (e.contains("id") && (!e["id"].is_string() || e["id"].get<std::string>().empty()))
      return Fail(where + ": \"id\" must be text");

    if (e.contains("include")) {
      if (!e["include"].is_string()) return Fail(where + ": \"include\" must name a file");
      std::string file = e["include"].get<std::string>();
      const json* doc = Load(file);
      if (!doc) return;
      Scope* inner = NewScope(file, w.scope);
      // Lets an id with a slash reach into this copy: with the id "hall", a reference to
      // "hall/lamp" finds "lamp" in the included file. A file used twice gets two scopes, so its
      // ids do not clash.
      if (e.contains("id")) w.scope->nested[e["id"].get<std::string>()] = inner;
      const json& objs = (*doc)["objects"];
      for (auto& o : objs) {
        WorkItem item{&o, w.parent, inner};
        // A single-root include is known to the outer file by the include's id.
        if (objs.size() == 1 && e.contains("id")) {
          item.exportAs = e["id"].get<std::string>();
          item.outer = w.scope;
        }
        // Built in place, so objects keep the order the file gives them.
        BuildEntry(item);
        if (failed()) return;
      }
      return;
    }
    if (e.contains("prefab")) {
      if (!e["prefab"].is_string()) return Fail(where + ": \"prefab\" must name a file");
      if (e.contains("children")) return Fail(where + ": a prefab entry cannot add children");
      std::string file = e["prefab"].get<std::string>();
      const json* doc = Load(file);
      if (!doc) return;
      const json& objs = (*doc)["objects"];
      // The overrides and the exported id are meant for a single object, so the file must have one
      // clear root to take them.
      if (objs.size() != 1) return Fail(file + ": a prefab file holds exactly one root object");
      Scope* inner = NewScope(file, w.scope);
      WorkItem item{&objs[0], w.parent, inner, &e};
      // Set even without an id: the entry's own components are written in the outer file, so their
      // references start from there.
      item.outer = w.scope;
      if (e.contains("id")) {
        w.scope->nested[e["id"].get<std::string>()] = inner;
        item.exportAs = e["id"].get<std::string>();
      }
      BuildEntry(item);
      return;
    }

    std::string name = "GameObject";
    const json* ov = w.overrides;
    // The prefab entry's value wins over the prefab's own, whole key by whole key: a "rect" in the
    // entry replaces the prefab's "rect" and is not merged with it. Components are not picked this
    // way; both lists are applied further down.
    auto pick = [&](const char* key) -> const json* {
      if (ov && ov->contains(key)) return &(*ov)[key];
      if (e.contains(key)) return &e[key];
      return nullptr;
    };
    if (const json* n = pick("name")) {
      if (!n->is_string()) return Fail(where + ": \"name\" must be text");
      name = n->get<std::string>();
    }
    // Decided before the object is created and from either source: a rect in the prefab entry is
    // enough to make the root a UI object, which ApplyRect relies on.
    bool ui = pick("rect") != nullptr;
    GameObject* go = ui ? GameObject::CreateUI(name, w.parent) : GameObject::Create(name, w.parent);
    // With a parent given, as in BuildFromJson, this list stays empty and the roots are found
    // among the parent's children.
    if (!w.parent) roots_.push_back(go);
    if (const json* a = pick("active")) {
      if (!a->is_boolean()) return Fail(where + ": \"active\" must be true or false");
      go->SetActive(a->get<bool>());
    }
    if (const json* t = pick("tag")) {
      if (!t->is_string()) return Fail(where + ": \"tag\" must be text");
      go->setTag(t->get<std::string>());
    }
    if (const json* l = pick("layer")) {
      long long layer = 0;
      // Stricter than an Int field: 3.0 is a float in JSON and is refused by is_number_integer,
      // though WholeNumber would take it.
      if (!l->is_number_integer() || !WholeNumber(*l, 0, 31, &layer))
        return Fail(where + ": \"layer\" must be a whole number from 0 to 31");
      go->setLayer(static_cast<int>(layer));
    }
    if (const json* p = pick("position")) {
      Vector3 v;
      if (!ReadVector3(*p, &v)) return Fail(Why(where + ": \"position\" must be [x, y] or [x, y, z]"));
      go->transform()->setLocalPosition(v);
    }
    if (const json* r = pick("rotation")) {
      Vector3 v;
      if (r->is_number() ? !ReadFloat(*r, &v.z) : !ReadVector3(*r, &v))
        return Fail(Why(where + ": \"rotation\" must be degrees about z or [x, y, z]"));
      go->transform()->setLocalEulerAngles(v);
    }
    if (const json* s = pick("scale")) {
      Vector3 v{1, 1, 1};
      // One number scales all axes, so 2 becomes (2, 2, 2). For [2, 3] the missing z is 1, as the
      // usual default of 0 would flatten the object.
      if (s->is_number() ? !ReadFloat(*s, &v.x) : !ReadVector3(*s, &v, 1.0f))
        return Fail(Why(where + ": \"scale\" must be a number or [x, y, z]"));
      if (s->is_number()) v.y = v.z = v.x;
      go->transform()->setLocalScale(v);
    }
    if (const json* r = pick("rect")) {
      if (!ApplyRect(*r, go, where)) return;
    }
    // Ids: the entry's own in its file, and the prefab or include entry's outside.
    if (e.contains("id")) {
      // The id inside the object's own file. A prefab root with the id "door", placed by an entry
      // with the id "door2", is "door" in here and "door2" in the outer file through exportAs.
      std::string id = e["id"].get<std::string>();
      if (w.scope->ids.count(id)) return Fail(where + ": id '" + id + "' is used twice in this file");
      w.scope->ids[id] = go;
    }
    if (!w.exportAs.empty() && w.outer) {
      if (w.outer->ids.count(w.exportAs))
        return Fail(where + ": id '" + w.exportAs + "' is used twice in " + w.outer->file);
      w.outer->ids[w.exportAs] = go;
    }
    // The order matters: the prefab's components come first, so that the entry's list finds them
    // and sets just the fields it names. Each list gets the scope of the file it was written in.
    if (e.contains("components") && !ApplyComponents(e["components"], go, w.scope, where)) return;
    if (ov && ov->contains("components") && !ApplyComponents((*ov)["components"], go, w.outer, where)) return;
    if (e.contains("children")) {
      if (!e["children"].is_array()) return Fail(where + ": \"children\" must be a list");
      // Queued rather than built by recursion, so deep children use no stack. They carry the scope
      // but not the overrides, which are for the root alone.
      for (auto& c : e["children"]) queue_.push_back({&c, go, w.scope});
    }
  }

  // A number of content: finite and within kMaxNumber. An out-of-range one is remembered
  // for the message (Why).
  bool ReadDouble(const json& j, double* out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // The limit itself is allowed: 1000000 passes and 1000001 does not. On failure `out` keeps its
    // value.
    if (!std::isfinite(d) || std::fabs(d) > kMaxNumber) {
      badNumber_ = NumberText(d);
      return false;
    }
    *out = d;
    return true;
  }
  bool ReadFloat(const json& j, float* out) {
    double d = 0;
    if (!ReadDouble(j, &d)) return false;
    *out = static_cast<float>(d);
    return true;
  }
  // `message`, with the number that was out of range when there was one.
  std::string Why(const std::string& message) {
    if (badNumber_.empty()) return message;
    // The number is cleared afterwards so that it cannot turn up in a later message. A refused
    // 2.5e7 is shown as 2.5e+07, against a limit of 1e+06.
    std::string m =
        message + " (" + badNumber_ + " is beyond the limit of " + NumberText(kMaxNumber) + " for a number in content)";
    badNumber_.clear();
    return m;
  }
  bool ReadVector2(const json& j, Vector2* out) {
    if (j.is_array() && j.size() == 2) return ReadFloat(j[0], &out->x) && ReadFloat(j[1], &out->y);
    if (j.is_object() && j.contains("x") && j.contains("y"))
      return ReadFloat(j["x"], &out->x) && ReadFloat(j["y"], &out->y);
    return false;
  }
  bool ReadVector3(const json& j, Vector3* out, float defaultZ = 0.0f) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
      // Set first, so that a value with two elements ends up with it and a third element
      // overwrites it.
      out->z = defaultZ;
      return ReadFloat(j[0], &out->x) && ReadFloat(j[1], &out->y) && (j.size() == 2 || ReadFloat(j[2], &out->z));
    }
    if (j.is_object() && j.contains("x") && j.contains("y")) {
      out->z = defaultZ;
      return ReadFloat(j["x"], &out->x) && ReadFloat(j["y"], &out->y) &&
             (!j.contains("z") || ReadFloat(j["z"], &out->z));
    }
    return false;
  }
  bool ReadColor(const json& j, Color* out) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      if (s.size() != 7 && s.size() != 9) return false;
      if (s[0] != '#') return false;
      // Alpha starts at 255 for the short form: "#ff8000" runs the loop three times and gives 255,
      // 128, 0, 255, while nine characters add a fourth round for alpha.
      unsigned v[4] = {0, 0, 0, 255};
      for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        char* end = nullptr;
        std::string byte = s.substr(1 + 2 * i, 2);
        v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
        // strtoul stops at the first character it cannot use, so anything but the closing zero
        // there means a bad pair.
        if (!end || *end) return false;
      }
      *out = Color::FromBytes(v[0], v[1], v[2], v[3]);
      return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      out->a = 1;
      return ReadFloat(j[0], &out->r) && ReadFloat(j[1], &out->g) && ReadFloat(j[2], &out->b) &&
             (j.size() == 3 || ReadFloat(j[3], &out->a));
    }
    return false;
  }

  bool ApplyRect(const json& r, GameObject* go, const std::string& where) {
    RectTransform* rt = go->rectTransform();
    if (!r.is_object()) return Fail(where + ": \"rect\" must be an object"), false;
    // Held back until the loop has set the anchors, pivot and size, so setAnchoredPosition runs
    // against their final values.
    Vector2 anchored;
    bool hasAnchored = false;
    for (auto& [k, v] : r.items()) {
      Vector2* dst = k == "anchorMin"   ? &rt->anchorMin
                     : k == "anchorMax" ? &rt->anchorMax
                     : k == "pivot"     ? &rt->pivot
                     : k == "size"      ? &rt->sizeDelta
                                        : nullptr;
      if (k == "anchor") {
        Vector2 a;
        if (!ReadVector2(v, &a)) return Fail(Why(where + ": rect \"anchor\" must be [x, y]")), false;
        // The json type iterates in sorted key order, so "anchor" comes before "anchorMax" and
        // "anchorMin", and the more specific keys win when given together.
        rt->anchorMin = rt->anchorMax = a;
        continue;
      }
      if (k == "anchoredPosition") {
        if (!ReadVector2(v, &anchored)) return Fail(Why(where + ": rect \"anchoredPosition\" must be [x, y]")), false;
        hasAnchored = true;
        continue;
      }
      if (!dst) return Fail(where + ": rect has an unknown key '" + k + "'"), false;
      if (!ReadVector2(v, dst)) return Fail(Why(where + ": rect \"" + k + "\" must be [x, y]")), false;
    }
    if (hasAnchored) rt->setAnchoredPosition(anchored);
    return true;
  }

  bool ApplyComponents(const json& list, GameObject* go, Scope* scope, const std::string& where) {
    if (!list.is_array()) return Fail(where + ": \"components\" must be a list"), false;
    for (auto& c : list) {
      if (!c.is_object() || !c.contains("$type") || !c["$type"].is_string())
        return Fail(where + ": every component needs a \"$type\""), false;
      std::string type = c["$type"].get<std::string>();
      const ComponentInfo* info = ComponentRegistry::Find(type);
      std::string cwhere = where + ", component " + type;
      if (!info) return Fail(cwhere + ": unknown component type"), false;
      // On a prefab root, a component entry of a type already there sets fields on it.
      Component* comp = nullptr;
      // Types are matched by the address of their ComponentInfo, so the registry and info() have
      // to hand out the same object.
      for (auto& existing : go->components())
        if (&existing->info() == info) comp = existing.get();
      if (!comp) {
        if (!info->create) return Fail(cwhere + ": this type cannot be created from a file"), false;
        comp = go->AddComponent(*info);
      }
      // Fields the file does not name keep the value the component already has, be it the type's
      // default or one set by the prefab.
      for (auto& [k, v] : c.items()) {
        if (k == "$type") continue;
        if (k == "$enabled") {
          if (!v.is_boolean()) return Fail(cwhere + ": \"$enabled\" must be true or false"), false;
          comp->setEnabled(v.get<bool>());
          continue;
        }
        const FieldDesc* f = nullptr;
        for (auto& fd : info->fields)
          if (fd.name == k) f = &fd;
        if (!f) return Fail(cwhere + ": unknown field '" + k + "'"), false;
        if (!Apply(f->type, f->address(comp), v, scope, cwhere + ", field '" + k + "'")) return false;
      }
    }
    return true;
  }

  // Writes `v` into the field at `p`. The casts are right only while `t` describes what `p` points
  // to. Lists and structs call this again for their parts and extend `where`, giving messages such
  // as "field 'waves'[2].count".
  bool Apply(const TypeDesc* t, void* p, const json& v, Scope* scope, const std::string& where) {
    auto bad = [&](const std::string& what) {
      Fail(Why(where + ": " + what));
      return false;
    };
    switch (t->kind) {
      case FieldKind::Int: {
        if (!v.is_number()) return bad("expected a whole number");
        long long n = 0;
        // Whole-valued floats pass, so 5.0 sets 5. 2147483648 is one past the top and is refused,
        // shown in the message as 2.14748e+09.
        if (!WholeNumber(v, INT32_MIN, INT32_MAX, &n))
          return bad(NumberText(v.get<double>()) + " is not a whole number from " + std::to_string(INT32_MIN) + " to " +
                     std::to_string(INT32_MAX));
        *static_cast<int*>(p) = static_cast<int>(n);
        return true;
      }
      case FieldKind::Float:
        if (!ReadFloat(v, static_cast<float*>(p))) return bad("expected a number");
        return true;
      case FieldKind::Double:
        if (!ReadDouble(v, static_cast<double*>(p))) return bad("expected a number");
        return true;
      case FieldKind::Bool:
        if (!v.is_boolean()) return bad("expected true or false");
        *static_cast<bool*>(p) = v.get<bool>();
        return true;
      case FieldKind::String:
        if (!v.is_string()) return bad("expected text");
        *static_cast<std::string*>(p) = v.get<std::string>();
        return true;
      case FieldKind::Vector2:
        if (!ReadVector2(v, static_cast<Vector2*>(p))) return bad("expected [x, y]");
        return true;
      case FieldKind::Vector3:
        if (!ReadVector3(v, static_cast<Vector3*>(p))) return bad("expected [x, y] or [x, y, z]");
        return true;
      case FieldKind::Color:
        if (!ReadColor(v, static_cast<Color*>(p))) return bad("expected [r, g, b, a] or \"#rrggbb\"");
        return true;
      case FieldKind::Quaternion: {
        Vector3 e;
        if (v.is_number() ? !ReadFloat(v, &e.z) : !ReadVector3(v, &e))
          return bad("expected degrees about z or [x, y, z]");
        *static_cast<Quaternion*>(p) = Quaternion::Euler(e);
        return true;
      }
      case FieldKind::Enum:
        if (v.is_number_integer()) {
          long long n = 0;
          if (!WholeNumber(v, INT32_MIN, INT32_MAX, &n)) return bad("out of range for a value");
          t->setInt(p, static_cast<int>(n));
          return true;
        }
        if (v.is_string()) {
          for (auto& [n, val] : t->enumNames)
            if (n == v.get<std::string>()) {
              t->setInt(p, val);
              return true;
            }
          return bad("unknown value '" + v.get<std::string>() + "'");
        }
        return bad("expected a whole number or a value name");
      case FieldKind::ObjectRef:
      case FieldKind::TransformRef:
      case FieldKind::ComponentRef:
        if (v.is_null()) {
          t->retarget(p, nullptr, -1);
          return true;
        }
        if (!v.is_string()) return bad("expected the id of an object");
        // The target may not be built yet, so ResolveRefs fills the field later. The scope goes
        // along because it decides where the search for the id starts.
        refs_.push_back({scope, t, p, v.get<std::string>(), where});
        return true;
      case FieldKind::Asset:
        if (!v.is_string()) return bad("expected an asset name");
        if (!t->assetLoad(p, v.get<std::string>())) return bad("no asset named '" + v.get<std::string>() + "'");
        return true;
      case FieldKind::List: {
        if (!v.is_array()) return bad("expected a list");
        // Sized once before the elements are filled: a reference element leaves its address in
        // refs_, and growing the list between elements could move it.
        t->listResize(p, v.size());
        for (size_t i = 0; i < v.size(); ++i)
          if (!Apply(t->element, t->listAt(p, i), v[i], scope, where + "[" + std::to_string(i) + "]")) return false;
        return true;
      }
      case FieldKind::Struct: {
        if (!v.is_object()) return bad("expected an object");
        for (auto& [k, val] : v.items()) {
          const FieldDesc* f = nullptr;
          for (auto& fd : t->fields)
            if (fd.name == k) f = &fd;
          if (!f) return bad("unknown field '" + k + "'");
          if (!Apply(f->type, f->address(p), val, scope, where + "." + k)) return false;
        }
        return true;
      }
    }
    return bad("cannot be set from a file");
  }

  // Searches the file the reference was written in, then outwards through the files that include
  // it, so a nearer id hides the same id further out. With a slash, the first part names an
  // include or prefab and the rest is looked up from there: "room/door/lamp" goes to "room" and
  // asks for "door/lamp". Null when nothing matches.
  static GameObject* Lookup(Scope* s, const std::string& id) {
    for (Scope* cur = s; cur; cur = cur->parent) {
      size_t slash = id.find('/');
      if (slash == std::string::npos) {
        auto it = cur->ids.find(id);
        if (it != cur->ids.end()) return it->second;
        continue;
      }
      auto nt = cur->nested.find(id.substr(0, slash));
      if (nt != cur->nested.end())
        if (GameObject* g = Lookup(nt->second, id.substr(slash + 1))) return g;
    }
    return nullptr;
  }

  void ResolveRefs() {
    for (auto& r : refs_) {
      GameObject* target = Lookup(r.scope, r.id);
      if (!target) return Fail(r.where + ": no object with id '" + r.id + "'");
      // False means the object lacks what the field's type needs; that stops the load instead of
      // leaving the field empty.
      if (!r.type->retarget(r.address, target, -1)) {
        std::string need = r.type->kind == FieldKind::ComponentRef ? "the component this field needs"
                                                                   : "the kind of transform this field needs";
        return Fail(r.where + ": object '" + r.id + "' has no " + need);
      }
    }
  }

  std::string rootFile_;
  const json* rootDoc_ = nullptr;
  // rootDoc_, the queue entries and their overrides point into these documents, so none may be
  // removed while building.
  std::map<std::string, std::unique_ptr<json>> docs_;
  std::set<std::string> loading_;
  // Held by unique_ptr so that a Scope stays put when the vector grows; work items, pending
  // references and nested maps keep plain pointers to it.
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::deque<WorkItem> queue_;
  std::vector<PendingRef> refs_;
  std::vector<GameObject*> roots_;
  std::string error_;
  std::string badNumber_;  // the last number ReadDouble refused, for Why
  int total_ = 0, built_ = 0;
  bool started_ = false, done_ = false;
};

// Spreads a scene over several calls. The first Step only reads and parses, the later ones build:
// 400 queue entries take one call to prepare and three to build, with 150, 150 and 100.
class JsonSceneJob : public SceneBuildJob {
 public:
  explicit JsonSceneJob(std::string path) : builder_(path) {}
  bool Step() override {
    if (!prepared_) {
      prepared_ = true;
      builder_.Prepare(nullptr);
      // True here means the files could not be prepared, which ends the job; otherwise building
      // starts with the next call.
      return builder_.failed();
    }
    // A slice of objects per frame keeps a loading bar moving.
    return builder_.Step(150, nullptr);
  }
  float progress() const override { return builder_.progress(); }
  std::string error() const override { return builder_.error(); }

 private:
  Builder builder_;
  bool prepared_ = false;
};

}  // namespace

// Nothing is read yet, so a missing file shows up as the job's error after its first Step.
std::unique_ptr<SceneBuildJob> MakeJsonSceneJob(const std::string& path) {
  return std::make_unique<JsonSceneJob>(path);
}

bool RegisterBuildList(SceneManager& sm, std::string* error) {
  std::string text;
  std::string path = ContentPath("scenes/build.json");
  if (!ReadFile(path, &text)) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    if (error) *error = path + ": expected {\"scenes\": [names]}";
    return false;
  }
  for (auto& n : doc["scenes"]) {
    if (!n.is_string()) {
      if (error) *error = path + ": scene names must be text";
      return false;
    }
    std::string name = n.get<std::string>();
    std::string file = "scenes/" + name + ".json";
    // The lambda keeps its own copy of `file` because it runs after this loop. The scene file is
    // not opened here: "level1" becomes a job for "scenes/level1.json" when the factory is called.
    sm.AddScene(name, [file] { return MakeJsonSceneJob(file); });
  }
  return true;
}

std::vector<GameObject*> BuildFromJson(const std::string& text, const std::string& fileName, GameObject* parent,
                                       std::string* error) {
  // Built under a sleeping holder, so nothing wakes before every field and reference is set.
  GameObject* holder = GameObject::Create("__building");
  holder->SetActive(false);
  Builder b(fileName);
  // The text is given directly, so fileName is not read from disk here; it names the document in
  // messages and in docs_.
  bool ok = b.Prepare(&text);
  if (ok) {
    // Runs to the end within this call, taking up to 1048576 entries a round.
    while (!b.Step(1 << 20, holder)) {
    }
    ok = !b.failed();
  }
  if (!ok) {
    if (error) *error = b.error();
    World::Current().DestroyImmediate(holder);
    return {};
  }
  std::vector<GameObject*> roots;
  std::vector<GameObject*> kids;
  // Copied first, because SetParent takes objects away from the holder and would disturb a loop
  // over its children.
  for (auto& c : holder->children()) kids.push_back(c.get());
  for (GameObject* k : kids) {
    k->SetParent(parent, false);
    roots.push_back(k);
  }
  World::Current().DestroyImmediate(holder);
  return roots;
}

GameObject* LoadPrefab(const std::string& path) {
  static std::map<std::string, Ref<GameObject>> cache;
  auto it = cache.find(path);
  // The Ref is tested as well: if the template has been destroyed since, the prefab is built again
  // and its entry replaced.
  if (it != cache.end() && it->second) return it->second.get();
  std::string text;
  if (!ReadFile(ContentPath(path), &text)) {
    Log::Error("prefab " + path + ": cannot read " + ContentPath(path));
    return nullptr;
  }
  // Templates sleep under one switched-off holder that outlives scene loads.
  static Ref<GameObject> shelfRef;
  GameObject* shelf = nullptr;
  if (!shelfRef) {
    shelf = GameObject::Create("__prefabs");
    shelf->SetActive(false);
    DontDestroyOnLoad(shelf);
    shelfRef = shelf;
  }
  shelf = shelfRef.get();
  std::string error;
  auto roots = BuildFromJson(text, path, shelf, &error);
  // Covers two failures: a build error gives no roots but a message, while a file with two roots
  // gives objects and no message, hence the fallback text. Those objects are then removed from the
  // shelf.
  if (roots.size() != 1) {
    Log::Error("prefab " + path + ": " + (error.empty() ? "a prefab file holds exactly one root object" : error));
    for (GameObject* r : roots) World::Current().DestroyImmediate(r);
    return nullptr;
  }
  // Only a good result is cached, so a failed prefab is read again on the next call. Callers get
  // the shared template itself, not a copy, and a change to it is seen by later callers.
  cache[path] = roots[0];
  return roots[0];
}

}  // namespace engine::scene
