#pragma once
// The game's fonts: DejaVu Sans, regular and bold (content/fonts/ first, else the system's
// DejaVu), opened at the pixel sizes asked for and kept. Drawing and measuring use the same
// files, so a measured text is the text drawn.

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace app {

class Fonts {
public:
    explicit Fonts(const std::filesystem::path& contentRoot);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ready() const { return ready_; }
    // Null when no font could be opened (logged once per size).
    TTF_Font* get(int pixelSize, bool bold);

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::string regularPath_, boldPath_;
    bool initialised_ = false;
    bool ready_ = false;
};

}  // namespace app
