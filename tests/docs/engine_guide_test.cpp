// The engine guide's code blocks are compiled into doc_examples (tests/CMakeLists.txt); this
// holds the guide to having some, and the build to having compiled all of them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

int codeBlocksIn(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    int blocks = 0;
    for (std::string line; std::getline(in, line);) blocks += line == "```cpp";
    return blocks;
}

TEST(EngineGuide, HasCodeBlocksAndEachOneIsCompiled) {
    int blocks = codeBlocksIn(STUNTBIKE_SOURCE_DIR "/docs/engine.md");
    EXPECT_GT(blocks, 0) << "docs/engine.md has no ```cpp block left to compile";
    EXPECT_EQ(blocks, ENGINE_GUIDE_BLOCKS_BUILT) << "the build compiled another count of blocks: rebuild";
}

}  // namespace
