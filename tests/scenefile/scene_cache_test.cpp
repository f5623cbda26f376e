// The binary cache of a scene file: it builds the very objects the JSON builds, and a cache
// that is stale, damaged, cut short or made for other types is never used.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/scene_cache.h"
#include "platform/core/scene_object.h"
#include "support/temp_folder.h"

using namespace sb;

namespace {

const std::filesystem::path kSource = STUNTBIKE_SOURCE_DIR;

std::string readText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes exactly as stored, which a cache needs and which the comparison
    // of a cache with its source text relies on. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Everything a load sets: each object's name, tag, switch, parent and placement, and every
// field of every component as its type reads it back.
std::string describe(const std::vector<std::unique_ptr<SceneObject>>& objects) {
    // Parents are written as positions in the list, not as addresses, so two separate loads of one
    // scene give equal text. An object without a parent gets -1, and a parent outside the list
    // makes index.at throw.
    std::map<const SceneObject*, std::size_t> index;
    for (std::size_t i = 0; i < objects.size(); ++i) index[objects[i].get()] = i;
    std::ostringstream out;
    // Nine significant digits tell any two different 32-bit floats apart; the default of six would
    // let small differences pass as equal.
    out.precision(9);
    for (const auto& o : objects) {
        const Transform& t = o->transform();
        out << o->name() << '|' << o->tag() << '|' << o->switchedOn() << '|'
            << (t.parent() ? static_cast<long>(index.at(t.parent())) : -1L);
        Vec3 p = t.localPosition(), s = t.localScale();
        Quat q = t.localRotation();
        out << '|' << p.x << ' ' << p.y << ' ' << p.z << '|' << q.w << ' ' << q.x << ' ' << q.y << ' ' << q.z << '|' << s.x << ' ' << s.y
            << ' ' << s.z << '\n';
        for (const auto& c : o->components()) {
            const TypeInfo& type = c->type();
            out << "  " << type.name << (c->enabled() ? "" : " (off)") << '\n';
            for (const FieldInfo& f : type.fields) out << "    " << f.name << " = " << f.type->text(f.address(*c)) << '\n';
        }
    }
    return out.str();
}

std::string fromJson(const std::string& text, const std::string& file) {
    SceneFileContents contents = readSceneText(text, file);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(contents.problems.empty()) << contents.problems.front().text();
    return describe(contents.objects);
}

// An empty result means the cache was refused. The JSON text goes in beside the cache because the
// reader judges by it whether the cache still fits.
std::optional<std::string> fromCache(const std::string& cache, const std::string& text, const std::string& file) {
    std::optional<SceneFileContents> contents = readSceneCache(cache, text, file);
    if (!contents) return std::nullopt;
    EXPECT_TRUE(contents->problems.empty());
    return describe(contents->objects);
}

TEST(SceneCache, BuildsTheSameObjectsAsTheJsonForEveryFieldKindAndEveryContentScene) {
    for (std::filesystem::path file : {kSource / "tests/fixtures/AllFields.json", kSource / "content/scenes/GamePlay.json",
                                       kSource / "content/scenes/GamePlayRider.json", kSource / "content/scenes/MainMenu.json",
                                       kSource / "content/scenes/Splash.json"}) {
        SCOPED_TRACE(file.string());
        std::string text = readText(file);
        ASSERT_FALSE(text.empty());
        std::optional<std::string> cache = makeSceneCache(text, file.string());
        ASSERT_TRUE(cache);
        std::optional<std::string> cached = fromCache(*cache, text, file.string());
        ASSERT_TRUE(cached);
        EXPECT_EQ(*cached, fromJson(text, file.string()));
    }
}

TEST(SceneCache, AStaleDamagedShortOrForeignCacheIsNeverUsed) {
    const std::filesystem::path file = kSource / "tests/fixtures/AllFields.json";
    std::string text = readText(file);
    std::string cache = makeSceneCache(text, file.string()).value();
    // The untouched cache must be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(fromCache(cache, text, file.string()));

    // The JSON changed since (one digit), or grew.
    std::string edited = text;
    // Turning the first "42" into "72" keeps the length, so comparing lengths alone would miss it.
    // The added space does the reverse: it leaves the scene's meaning alone and changes only the
    // length.
    std::size_t digit = edited.find("42");
    ASSERT_NE(digit, std::string::npos);
    edited[digit] = '7';
    EXPECT_FALSE(fromCache(cache, edited, file.string()));
    EXPECT_FALSE(fromCache(cache, text + " ", file.string()));
    // A byte of the cache's body or header changed; the cache cut short; nothing at all.
    for (std::size_t at : {cache.size() / 2, cache.size() - 1, std::size_t(16), std::size_t(0)}) {
        std::string damaged = cache;
        // Flipping one bit guarantees a byte that differs from the old one, whatever that was;
        // writing a fixed value would not.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        EXPECT_FALSE(fromCache(damaged, text, file.string())) << "byte " << at;
    }
    EXPECT_FALSE(fromCache(cache.substr(0, cache.size() - 9), text, file.string()));
    EXPECT_FALSE(fromCache(cache.substr(0, 20), text, file.string()));
    EXPECT_FALSE(fromCache("", text, file.string()));
}

TEST(SceneCache, AFileWithProblemsHasNoCacheAndItsLoadStillReportsThem) {
    std::string bad = R"({"scene": "Bad", "objects": [{"id": "a", "components": [{"type": "NoSuchType"}]}]})";
    // A file with problems yields no cache at all, so its errors cannot be hidden behind one.
    EXPECT_FALSE(makeSceneCache(bad, "Bad.json"));

    sbtest::TempFolder folder("scene-cache");
    auto json = folder.write("Bad.json", bad);
    auto cacheFile = folder.write("Bad.scene-cache", "");  // what the build leaves for such a file
    SceneFileContents contents = readSceneFileWithCache(json, cacheFile);
    ASSERT_FALSE(contents.problems.empty());
    EXPECT_NE(contents.problems.front().text().find("NoSuchType"), std::string::npos);
    // The JSON declares object "a", yet none is handed out: one problem withholds the objects of
    // the load.
    EXPECT_TRUE(contents.objects.empty());
}

TEST(SceneCache, ALoadThroughADamagedCacheFileReadsTheJsonInstead) {
    sbtest::TempFolder folder("scene-cache");
    std::string text = readText(kSource / "tests/fixtures/AllFields.json");
    auto json = folder.write("AllFields.json", text);
    std::string cache = makeSceneCache(text, json.string()).value();
    // The flipped bit leaves the cache at its full length, so the damage shows only in its
    // content.
    cache[cache.size() / 3] = static_cast<char>(cache[cache.size() / 3] ^ 1);
    auto cacheFile = folder.write("AllFields.scene-cache", cache);
    SceneFileContents contents = readSceneFileWithCache(json, cacheFile);
    // A damaged cache does not count as a problem of the scene: the load reports nothing and
    // returns the objects of the JSON.
    ASSERT_TRUE(contents.problems.empty());
    EXPECT_EQ(describe(contents.objects), fromJson(text, json.string()));
    // No cache at all reads the JSON too.
    EXPECT_EQ(describe(readSceneFileWithCache(json, folder / "none.scene-cache").objects), fromJson(text, json.string()));
}

TEST(SceneCache, TheBuildMakesAUsableCacheOfEveryContentScene) {
    for (auto& entry : std::filesystem::directory_iterator(kSource / "content/scenes")) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // The cache carries the stem of its scene, so GamePlay.json goes with
        // GamePlay.scene-cache. A missing cache is read as an empty string, which the reader
        // refuses, so a scene the build passed over fails here.
        std::string cache = readText(std::filesystem::path(STUNTBIKE_SCENE_CACHE_DIR) / (entry.path().stem().string() + ".scene-cache"));
        EXPECT_TRUE(readSceneCache(cache, readText(entry.path()), entry.path().string()));
    }
}

}  // namespace
