// The binary cache of a scene file's plan (see scene_cache.h).
//
// Layout, all numbers little-endian as this machine writes them:
//   header   "SBSCACHE", format version, hash of the named types' shape, size and hash
//            of the JSON text, size and hash of the body
//   body     scene name; the component types named (type name, then the names of the fields
//            the file sets); the objects (id, name, tag, active, parent, position, rotation,
//            scale, components: type, place, enabled, fields set, each set field's value
//            raw (see Raw) or as its place in the table of values); the places of the
//            objects that the table's texts name; then the table: every distinct field value
//            once, as one MessagePack array, which reads back as the very JSON values. A
//            large scene repeats few values many times (shapes, colours), so loading builds
//            a small document instead of one node per field.

#include "platform/core/scene_cache.h"
#include "platform/core/whole_file.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/core/field_types.h"
#include "platform/core/file_bytes.h"
#include "platform/core/scene_object.h"

namespace sb {

namespace {

constexpr char kMagic[8] = {'S', 'B', 'S', 'C', 'A', 'C', 'H', 'E'};
constexpr std::uint32_t kFormat = 4;

// --- writing

class Writer {
public:
    // Appends the bytes of v as they lie in memory. The width of T thus becomes part of the
    // format, which is why callers cast counts and flags to fixed-width types, and cachedPlan()
    // must read the same types in the same order.
    template <class T>
    void pod(T v) {
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    // A 32-bit length and then the bytes, with no terminator: "Hub" takes 4 + 3 = 7 bytes.
    void text(std::string_view s) {
        pod(static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    std::string out;
};

// --- reading: every read is bounds-checked; a cache that runs short is not used.

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <class T>
    bool pod(T& v) {
        if (in_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, in_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool text(std::string& s) {
        std::uint32_t n = 0;
        if (!pod(n) || in_.size() - at_ < n) return false;
        s.assign(in_.data() + at_, n);
        at_ += n;
        return true;
    }
    // The place of `count` items of `size` bytes, skipped over.
    bool items(std::uint32_t count, std::size_t size, const char*& at) {
        if ((in_.size() - at_) / size < count) return false;
        at = in_.data() + at_;
        at_ += count * size;
        return true;
    }
    // A text that views the cache's bytes, for what lives no longer than they do.
    bool view(std::string_view& s) {
        std::uint32_t n = 0;
        if (!pod(n) || in_.size() - at_ < n) return false;
        s = in_.substr(at_, n);
        at_ += n;
        return true;
    }
    std::string_view rest() const { return in_.substr(at_); }

private:
    std::string_view in_;
    std::size_t at_ = 0;
};

// Spreads each input bit over the whole word. Every step can be undone, so two different words
// never give the same result.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// The shape of the component types a cache names (each type's fields with their kinds): a
// cache made by code whose types differ is not read.
std::uint64_t typesHash(const std::vector<const TypeInfo*>& types) {
    // Types are described in the order given, so the reader must pass them in the order the cache
    // lists them. A creatable type Door with one field angle, whose kind is named float, gives
    // "Door+;angle:float" and a line end.
    std::string shape;
    for (const TypeInfo* t : types) {
        shape += t->name;
        shape += t->create ? '+' : '-';
        for (const FieldInfo& f : t->fields) {
            shape += ';';
            shape += f.name;
            shape += ':';
            shape += f.type->name();
        }
        for (const StaticFieldInfo& f : t->statics) {
            shape += ";static ";
            shape += f.name;
        }
        shape += '\n';
    }
    return contentHash(shape);
}

// Lists of vectors (course outlines, paths) are most of a large scene's values: those the
// field's own reader takes are kept as the floats it makes of them, and set as such on
// loading, without a JSON value in between. So are references to objects ("@id", or none)
// that name an object of the file, and lists of them (waypoints): kept as the objects'
// places in the file. Any other value is kept as its JSON.
enum class Raw : std::uint8_t { None = 0, Vectors = 1, Vector = 2, Object = 3, Objects = 4 };

using Ids = std::unordered_map<std::string_view, int>;

// The place of the object a reference names as an object field reads it, -1 for none; nothing
// for a value that field would refuse or not find (the JSON's read says why).
std::optional<std::int32_t> objectPlace(const nlohmann::json& v, const Ids& ids) {
    if (v.is_null()) return -1;
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() < 2 || s[0] != '@' || s.find(':') != std::string::npos) return std::nullopt;
    auto it = ids.find(std::string_view(s).substr(1));
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

// The places of the objects that the texts of a value may name as references read them
// ("@id" or "@id:Type").
void namedObjects(const nlohmann::json& v, const Ids& ids, std::set<std::int32_t>& out) {
    if (v.is_string()) {
        std::string_view s = v.get_ref<const std::string&>();
        if (!s.starts_with('@')) return;
        s.remove_prefix(1);
        auto it = ids.find(s.substr(0, s.find(':')));
        if (it != ids.end()) out.insert(it->second);
    } else if (v.is_array() || v.is_object()) {
        for (const nlohmann::json& e : v) namedObjects(e, ids, out);
    }
}

bool objectPlaces(const FieldInfo& f, const nlohmann::json& v, const Ids& ids, std::vector<std::int32_t>& out) {
    out.clear();
    if (f.type == &fieldType<Ref<SceneObject>>()) {
        std::optional<std::int32_t> at = objectPlace(v, ids);
        if (at) out.push_back(*at);
        return at.has_value();
    }
    if (!v.is_array()) return false;
    for (const nlohmann::json& e : v) {
        std::optional<std::int32_t> at = objectPlace(e, ids);
        if (!at) return false;
        out.push_back(*at);
    }
    return true;
}

// Finds no object for any id. It is enough here because only Vec3 values and lists of them are
// read through it.
struct NoReferences final : FieldReader {
    SceneObject* object(std::string_view) override { return nullptr; }
};

// The field's reader writes through an untyped pointer, so f must be a field of exactly this type;
// rawKind() checks that before calling. When the reader throws, the result is false and out is not
// to be used.
bool readVectors(const FieldInfo& f, const nlohmann::json& v, std::vector<Vec3>& out) {
    NoReferences none;
    try {
        f.type->read(&out, v, none);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool readVector(const FieldInfo& f, const nlohmann::json& v, Vec3& out) {
    NoReferences none;
    try {
        f.type->read(&out, v, none);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Raw rawKind(const FieldInfo& f, const nlohmann::json& v, const Ids& ids) {
    if (f.type == &fieldType<Ref<SceneObject>>() || f.type == &fieldType<std::vector<Ref<SceneObject>>>()) {
        std::vector<std::int32_t> scratch;
        if (!objectPlaces(f, v, ids, scratch)) return Raw::None;
        return f.type == &fieldType<Ref<SceneObject>>() ? Raw::Object : Raw::Objects;
    }
    if (f.type == &fieldType<std::vector<Vec3>>()) {
        std::vector<Vec3> scratch;
        return readVectors(f, v, scratch) ? Raw::Vectors : Raw::None;
    }
    if (f.type == &fieldType<Vec3>()) {
        Vec3 scratch{0};
        return readVector(f, v, scratch) ? Raw::Vector : Raw::None;
    }
    return Raw::None;
}

// A raw value waiting for its component to exist: where its items are in the cache, which
// outlives the plan (vectors, or objects' places in the file, -1 for none).
struct RawValue {
    std::uint32_t object = 0, component = 0;
    const FieldInfo* field = nullptr;
    Raw kind = Raw::None;
    std::uint32_t count = 0;
    const char* items = nullptr;
};

template <class T>
T rawItem(const RawValue& raw, std::size_t k) {
    T v;
    std::memcpy(&v, raw.items + k * sizeof v, sizeof v);
    return v;
}

struct CachedPlan {
    ScenePlan plan;
    std::vector<RawValue> raws;
    std::uint64_t sourceSize = 0, sourceHash = 0;  // of the text it was made from
};

// Copied to and from the file as raw bytes. The two 32-bit numbers sit side by side, so no padding
// arises: 8 + 4 + 4 + 5 * 8 = 56 bytes.
struct Header {
    char magic[8];
    std::uint32_t format;
    std::uint32_t reserved;
    std::uint64_t types;
    std::uint64_t sourceSize;
    std::uint64_t sourceHash;
    std::uint64_t bodySize;
    std::uint64_t bodyHash;
};

bool readWhole(const std::filesystem::path& file, std::string& out) {
    std::string error;
    return readFileBytes(file, out, error);
}

}  // namespace

namespace {

// contentHash in two steps, so that a file can be hashed as it is read: whole words, then
// the tail and the length.
constexpr std::uint64_t kHashSeed = 0x9e3779b97f4a7c15ULL;

std::uint64_t hashWords(std::uint64_t h, const char* bytes, std::size_t words) {
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, bytes + 8 * i, 8);
        h = (h ^ mix(w)) * 0x100000001b3ULL;
        h = (h << 29) | (h >> 35);
    }
    return h;
}

std::uint64_t hashEnd(std::uint64_t h, const char* tailBytes, std::size_t tailSize, std::uint64_t size) {
    std::uint64_t tail = 0;
    std::memcpy(&tail, tailBytes, tailSize);
    h = (h ^ mix(tail ^ (static_cast<std::uint64_t>(tailSize) << 56))) * 0x100000001b3ULL;
    return mix(h ^ size);
}

// The size and hash of the text a cache was made from.
struct SourceStamp {
    std::uint64_t size = 0, hash = 0;
};

// A file's stamp, read in pieces through one buffer: a large scene file is checked without
// being held whole in memory.
std::optional<SourceStamp> fileStamp(const std::filesystem::path& file) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
    if (!in) return std::nullopt;
    constexpr std::size_t kPiece = 1 << 18;  // a multiple of the word
    std::unique_ptr<char[]> buffer(new char[kPiece]);
    std::uint64_t h = kHashSeed, size = 0;
    for (;;) {
        std::size_t got = std::fread(buffer.get(), 1, kPiece, in.get());
        size += got;
        if (got < kPiece) {
            if (std::ferror(in.get())) return std::nullopt;
            h = hashWords(h, buffer.get(), got / 8);
            return SourceStamp{size, hashEnd(h, buffer.get() + got / 8 * 8, got % 8, size)};
        }
        h = hashWords(h, buffer.get(), kPiece / 8);
    }
}

}  // namespace

std::uint64_t contentHash(std::string_view bytes) {
    // Eight bytes at a time through a 64-bit mix, then the tail and the length.
    std::size_t words = bytes.size() / 8;
    std::uint64_t h = hashWords(kHashSeed, bytes.data(), words);
    return hashEnd(h, bytes.data() + words * 8, bytes.size() - words * 8, bytes.size());
}

std::optional<std::string> makeSceneCache(std::string_view jsonText, const std::string& file) {
    ScenePlan plan = planScene(jsonText, file);
    if (!plan.problems.empty() || !plan.document) return std::nullopt;

    // The types the file names, each with the fields it sets, in order of first use.
    std::vector<const TypeInfo*> types;
    std::map<const TypeInfo*, std::uint16_t> typeIndex;
    std::vector<std::vector<const FieldInfo*>> fields;
    std::vector<std::map<const FieldInfo*, std::uint16_t>> fieldIndex;
    // Each distinct value once, told apart by its MessagePack bytes: equal bytes read back as
    // equal values, of the same JSON kind.
    nlohmann::json values = nlohmann::json::array();
    std::map<std::string, std::uint32_t> valueIndex;
    std::map<const nlohmann::json*, std::uint32_t> valueOf;
    for (const ObjectPlan& o : plan.objects)
        for (const ComponentPlan& c : plan.componentsOf(o)) {
            auto [t, fresh] = typeIndex.emplace(c.type, static_cast<std::uint16_t>(types.size()));
            if (fresh) {
                types.push_back(c.type);
                fields.emplace_back();
                fieldIndex.emplace_back();
            }
            for (const FieldPlan& f : plan.fieldsOf(c)) {
                auto& index = fieldIndex[t->second];
                if (index.emplace(f.field, static_cast<std::uint16_t>(fields[t->second].size())).second)
                    fields[t->second].push_back(f.field);
                if (rawKind(*f.field, *f.value, plan.ids) != Raw::None) continue;
                std::string bytes;
                nlohmann::json::to_msgpack(*f.value, bytes);
                auto [at, added] = valueIndex.emplace(std::move(bytes), static_cast<std::uint32_t>(values.size()));
                if (added) values.push_back(*f.value);
                valueOf[f.value] = at->second;
            }
        }
    if (types.size() > 0xffff) return std::nullopt;

    Writer body;
    body.text(plan.sceneName);
    body.pod(static_cast<std::uint32_t>(types.size()));
    for (std::size_t i = 0; i < types.size(); ++i) {
        body.text(types[i]->name);
        body.pod(static_cast<std::uint32_t>(fields[i].size()));
        for (const FieldInfo* f : fields[i]) body.text(f->name);
    }
    body.pod(static_cast<std::uint32_t>(plan.objects.size()));
    for (const ObjectPlan& o : plan.objects) {
        body.text(o.id);
        body.text(o.name);
        body.text(o.tag);
        body.pod(static_cast<std::uint8_t>(o.active));
        body.pod(static_cast<std::int32_t>(o.parent));
        for (int k = 0; k < 3; ++k) body.pod(o.position[k]);
        body.pod(o.rotation.w);
        body.pod(o.rotation.x);
        body.pod(o.rotation.y);
        body.pod(o.rotation.z);
        for (int k = 0; k < 3; ++k) body.pod(o.scale[k]);
        body.pod(o.componentCount);
        for (const ComponentPlan& c : plan.componentsOf(o)) {
            std::uint16_t t = typeIndex.at(c.type);
            body.pod(t);
            body.pod(static_cast<std::int32_t>(c.index));
            body.pod(static_cast<std::uint8_t>(c.enabled));
            body.pod(c.fieldCount);
            for (const FieldPlan& f : plan.fieldsOf(c)) {
                body.pod(fieldIndex[t].at(f.field));
                Raw kind = rawKind(*f.field, *f.value, plan.ids);
                body.pod(static_cast<std::uint8_t>(kind));
                if (kind == Raw::None) {
                    body.pod(valueOf.at(f.value));
                } else if (kind == Raw::Vectors) {
                    std::vector<Vec3> points;
                    readVectors(*f.field, *f.value, points);
                    body.pod(static_cast<std::uint32_t>(points.size()));
                    for (const Vec3& p : points) body.pod(p);
                } else if (kind == Raw::Vector) {
                    Vec3 v{0};
                    readVector(*f.field, *f.value, v);
                    body.pod(v);
                } else {
                    std::vector<std::int32_t> places;
                    objectPlaces(*f.field, *f.value, plan.ids, places);
                    body.pod(static_cast<std::uint32_t>(places.size()));
                    for (std::int32_t p : places) body.pod(p);
                }
            }
        }
    }
    // The objects the values kept as JSON name: the only ids a load has to look up.
    std::set<std::int32_t> named;
    namedObjects(values, plan.ids, named);
    body.pod(static_cast<std::uint32_t>(named.size()));
    for (std::int32_t place : named) body.pod(place);
    std::vector<std::uint8_t> packed = nlohmann::json::to_msgpack(values);
    body.pod(static_cast<std::uint64_t>(packed.size()));
    body.out.append(reinterpret_cast<const char*>(packed.data()), packed.size());

    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.types = typesHash(types);
    h.sourceSize = jsonText.size();
    h.sourceHash = contentHash(jsonText);
    h.bodySize = body.out.size();
    h.bodyHash = contentHash(body.out);
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    return out + body.out;
}

namespace {

// The plan a whole cache holds, not yet checked against the text it was made from.
std::optional<CachedPlan> cachedPlan(std::string_view cache, std::string file) {
    Header h{};
    if (cache.size() < sizeof h) return std::nullopt;
    std::memcpy(&h, cache.data(), sizeof h);
    std::string_view bodyBytes = cache.substr(sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.bodySize != bodyBytes.size() ||
        h.bodyHash != contentHash(bodyBytes))
        return std::nullopt;

    Reader in(bodyBytes);
    CachedPlan cached;
    cached.sourceSize = h.sourceSize;
    cached.sourceHash = h.sourceHash;
    ScenePlan& plan = cached.plan;
    plan.file = std::move(file);
    if (!in.text(plan.sceneName)) return std::nullopt;
    std::uint32_t typeCount = 0;
    if (!in.pod(typeCount)) return std::nullopt;
    std::vector<const TypeInfo*> types(typeCount);
    std::vector<std::vector<const FieldInfo*>> fields(typeCount);
    std::string name;
    for (std::uint32_t i = 0; i < typeCount; ++i) {
        std::uint32_t fieldCount = 0;
        if (!in.text(name) || !(types[i] = TypeRegistry::global().find(name)) || !types[i]->create || !in.pod(fieldCount))
            return std::nullopt;
        for (std::uint32_t k = 0; k < fieldCount; ++k) {
            const FieldInfo* f = nullptr;
            if (!in.text(name) || !(f = types[i]->field(name))) return std::nullopt;
            fields[i].push_back(f);
        }
    }
    if (h.types != typesHash(types)) return std::nullopt;
    std::uint32_t objectCount = 0;
    if (!in.pod(objectCount) || objectCount > bodyBytes.size()) return std::nullopt;
    plan.objects.resize(objectCount);
    plan.components.reserve(objectCount);
    plan.fields.reserve(objectCount);
    std::vector<std::uint32_t> valueAt;  // each field's place in the table of values, in field order
    valueAt.reserve(objectCount);
    cached.raws.reserve(objectCount);
    for (std::uint32_t i = 0; i < objectCount; ++i) {
        ObjectPlan& o = plan.objects[i];
        std::uint8_t active = 0;
        std::int32_t parent = -1;
        std::uint32_t componentCount = 0;
        bool ok = in.view(o.id) && in.view(o.name) && in.view(o.tag) && in.pod(active) && in.pod(parent);
        for (int k = 0; ok && k < 3; ++k) ok = in.pod(o.position[k]);
        ok = ok && in.pod(o.rotation.w) && in.pod(o.rotation.x) && in.pod(o.rotation.y) && in.pod(o.rotation.z);
        for (int k = 0; ok && k < 3; ++k) ok = in.pod(o.scale[k]);
        if (!ok || !in.pod(componentCount) || parent < -1 || parent >= static_cast<std::int32_t>(objectCount) ||
            componentCount > bodyBytes.size())
            return std::nullopt;
        o.active = active != 0;
        o.parent = parent;
        o.firstComponent = static_cast<std::uint32_t>(plan.components.size());
        o.componentCount = componentCount;
        for (std::uint32_t c = 0; c < componentCount; ++c) {
            std::uint16_t t = 0;
            std::int32_t place = 0;
            std::uint8_t enabled = 0;
            std::uint32_t fieldCount = 0;
            if (!in.pod(t) || !in.pod(place) || !in.pod(enabled) || !in.pod(fieldCount) || t >= typeCount || fieldCount > bodyBytes.size())
                return std::nullopt;
            ComponentPlan cp{types[t], place, enabled != 0, static_cast<std::uint32_t>(plan.fields.size()), 0};
            for (std::uint32_t k = 0; k < fieldCount; ++k) {
                std::uint16_t f = 0;
                std::uint8_t kind = 0;
                if (!in.pod(f) || f >= fields[t].size() || !in.pod(kind)) return std::nullopt;
                const FieldInfo* field = fields[t][f];
                if (kind == static_cast<std::uint8_t>(Raw::None)) {
                    std::uint32_t value = 0;
                    if (!in.pod(value)) return std::nullopt;
                    plan.fields.push_back({field, nullptr});
                    valueAt.push_back(value);
                    continue;
                }
                RawValue raw{i, c, field, static_cast<Raw>(kind), 1, nullptr};
                if (raw.kind == Raw::Vectors && field->type == &fieldType<std::vector<Vec3>>()) {
                    if (!in.pod(raw.count) || !in.items(raw.count, sizeof(Vec3), raw.items)) return std::nullopt;
                } else if (raw.kind == Raw::Vector && field->type == &fieldType<Vec3>()) {
                    if (!in.items(1, sizeof(Vec3), raw.items)) return std::nullopt;
                } else if ((raw.kind == Raw::Object && field->type == &fieldType<Ref<SceneObject>>()) ||
                           (raw.kind == Raw::Objects && field->type == &fieldType<std::vector<Ref<SceneObject>>>())) {
                    if (!in.pod(raw.count) || (raw.kind == Raw::Object && raw.count != 1) ||
                        !in.items(raw.count, sizeof(std::int32_t), raw.items))
                        return std::nullopt;
                    for (std::uint32_t k = 0; k < raw.count; ++k) {
                        std::int32_t p = rawItem<std::int32_t>(raw, k);
                        if (p < -1 || p >= static_cast<std::int32_t>(objectCount)) return std::nullopt;
                    }
                } else {
                    return std::nullopt;
                }
                cached.raws.push_back(std::move(raw));
            }
            cp.fieldCount = static_cast<std::uint32_t>(plan.fields.size()) - cp.firstField;
            plan.components.push_back(cp);
        }
    }
    std::uint32_t namedCount = 0;
    if (!in.pod(namedCount) || namedCount > objectCount) return std::nullopt;
    plan.ids.reserve(namedCount);
    for (std::uint32_t k = 0; k < namedCount; ++k) {
        std::int32_t place = -1;
        if (!in.pod(place) || place < 0 || place >= static_cast<std::int32_t>(objectCount)) return std::nullopt;
        if (!plan.ids.emplace(plan.objects[static_cast<std::size_t>(place)].id, place).second) return std::nullopt;
    }
    std::uint64_t packedSize = 0;
    if (!in.pod(packedSize) || packedSize != in.rest().size()) return std::nullopt;
    plan.document = std::make_unique<nlohmann::json>(
        nlohmann::json::from_msgpack(in.rest().begin(), in.rest().end(), true, /*allow_exceptions=*/false));
    if (!plan.document->is_array()) return std::nullopt;
    for (std::uint32_t value : valueAt)
        if (value >= plan.document->size()) return std::nullopt;
    // Parents must form no cycle (the planner cut any; a cache holds none).
    for (std::uint32_t i = 0; i < objectCount; ++i) {
        int at = plan.objects[i].parent;
        for (std::uint32_t steps = 0; at >= 0; ++steps) {
            if (steps > objectCount) return std::nullopt;
            at = plan.objects[static_cast<std::size_t>(at)].parent;
        }
    }
    for (std::size_t v = 0; v < plan.fields.size(); ++v) plan.fields[v].value = &(*plan.document)[valueAt[v]];
    return cached;
}

// `source` tells the stamp of the text as it is now; it is asked once the cache has been read,
// so that it may be worked out meanwhile.
std::optional<SceneFileContents> readCacheOf(std::string_view cache, const std::function<std::optional<SourceStamp>()>& source,
                                             const std::string& file, const AssetCatalogue* assets, const ProgressSpan& progress) {
    std::optional<CachedPlan> cached = cachedPlan(cache, file);
    std::optional<SourceStamp> now = source();
    if (!cached || !now || now->size != cached->sourceSize || now->hash != cached->sourceHash) return std::nullopt;
    ScenePlan& plan = cached->plan;
    progress.part(0, 0.5f).at(1);
    SceneFileContents out;
    out.sceneName = plan.sceneName;
    auto objects = buildPlannedObjects(plan, assets, progress.part(0.5f, 1));
    // The values kept raw go straight into their fields, as their reader set them when the
    // cache was made.
    auto object = [&](std::int32_t place) { return place < 0 ? nullptr : objects[static_cast<std::size_t>(place)].get(); };
    for (const RawValue& raw : cached->raws) {
        Component& c = *objects[raw.object]->components()[raw.component];
        void* field = raw.field->address(c);
        if (raw.kind == Raw::Vectors) {
            std::vector<Vec3> points(raw.count);
            if (raw.count) std::memcpy(points.data(), raw.items, raw.count * sizeof(Vec3));
            *static_cast<std::vector<Vec3>*>(field) = std::move(points);
        } else if (raw.kind == Raw::Vector) {
            *static_cast<Vec3*>(field) = rawItem<Vec3>(raw, 0);
        } else if (raw.kind == Raw::Object) {
            *static_cast<Ref<SceneObject>*>(field) = object(rawItem<std::int32_t>(raw, 0));
        } else {
            std::vector<Ref<SceneObject>> list(raw.count);
            for (std::size_t k = 0; k < list.size(); ++k) list[k] = object(rawItem<std::int32_t>(raw, k));
            *static_cast<std::vector<Ref<SceneObject>>*>(field) = std::move(list);
        }
    }
    if (plan.problems.empty()) out.objects = std::move(objects);
    out.problems = std::move(plan.problems);
    progress.at(1);
    return out;
}

}  // namespace

std::optional<SceneFileContents> readSceneCache(std::string_view cache, std::string_view jsonText, const std::string& file,
                                                const AssetCatalogue* assets, const ProgressSpan& progress) {
    return readCacheOf(
        cache,
        [&] {
            return std::optional(SourceStamp{jsonText.size(), contentHash(jsonText)});
        },
        file, assets, progress);
}

bool writeSceneCacheFile(const std::filesystem::path& jsonFile, const std::filesystem::path& cacheFile, std::string& error) {
    std::string text;
    if (!readWhole(jsonFile, text)) {
        error = "cannot read " + jsonFile.generic_string();
        return false;
    }
    std::optional<std::string> cache = makeSceneCache(text, jsonFile.generic_string());
    if (!cache) {
        error = jsonFile.generic_string() + " has problems (--check-scenes lists them); no cache made";
        return false;
    }
    // Whole or not at all, so that a reader never sees half a cache.
    if (std::string problem = writeWholeFile(cacheFile, *cache); !problem.empty()) {
        error = "cannot write " + cacheFile.generic_string() + ": " + problem;
        return false;
    }
    return true;
}

SceneFileContents readSceneFileWithCache(const std::filesystem::path& file, const std::filesystem::path& cacheFile,
                                         const AssetCatalogue* assets, const ProgressSpan& progress) {
    std::string cache;
    std::error_code ec;
    if (!cacheFile.empty() && std::filesystem::is_regular_file(cacheFile, ec) && readWhole(cacheFile, cache)) {
        // The JSON text is hashed on a thread of its own while the cache is read.
        std::future<std::optional<SourceStamp>> stamp = std::async(std::launch::async, [&file] { return fileStamp(file); });
        std::optional<SceneFileContents> out = readCacheOf(
            cache, [&] { return stamp.get(); }, file.generic_string(), assets, progress);
        // The scene's name must be the file's, here as from the JSON: otherwise the JSON
        // path says why.
        if (out && out->sceneName == file.stem().string()) return std::move(*out);
    }
    return readSceneFile(file, assets, progress);
}

// --- blueprint

CachedSceneFileBlueprint::CachedSceneFileBlueprint(std::filesystem::path file, std::filesystem::path cacheFile,
                                                   std::shared_ptr<const AssetCatalogue> assets)
    : file_(std::move(file)), cacheFile_(std::move(cacheFile)), assets_(std::move(assets)) {}

CachedSceneFileBlueprint::~CachedSceneFileBlueprint() = default;

// Fills only this blueprint and leaves the world alone, so it may run on a worker thread.
void CachedSceneFileBlueprint::prepare(ProgressSink& progress) {
    ProgressSpan span{[&progress](float f) { progress.report(f); }, 0, 1};
    SceneFileContents contents = readSceneFileWithCache(file_, cacheFile_, assets_.get(), span);
    // Thrown before prepared_ is set, so a later build() would prepare afresh.
    if (!contents.problems.empty()) throw SceneFileError(std::move(contents.problems));
    objects_ = std::move(contents.objects);
    prepared_ = true;
}

void CachedSceneFileBlueprint::build(Scene& scene) {
    // An immediate load calls build() without prepare(), so the reading happens here, on the main
    // thread and without progress reports. An exception from it leaves build() before the scene
    // has received anything.
    if (!prepared_) {
        struct Silent final : ProgressSink {
            void report(float) override {}
        } silent;
        prepare(silent);
    }
    scene.adopt(std::move(objects_));
    objects_.clear();
    // The objects now belong to the scene. A second build() must read the file again, or it would
    // adopt an empty list.
    prepared_ = false;
}

}  // namespace sb
