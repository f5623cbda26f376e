/*
 * Measures the elements of a scene's screens at one canvas size and returns a line for each layout
 * problem. checkLayout makes a Checker for the single call; its run first indexes the object tree,
 * and that pass fills the maps of elements and measured text blocks that the later steps read.
 * Then come the pairs inside each panel, the screens the rules name, and finally the tests an
 * element must pass by itself. Findings go through report, which drops repeated lines.
 */
#include "desktop/layout_check.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "desktop/service_screens/service_screen_layout.h"
#include "platform/ui/ui.h"

namespace app {

namespace {

using Box = sb::ScreenRect::Box;
constexpr float kSlack = 1.0f;  // reference pixels of rounding that never show

enum class Kind { Text, Button, Icon };

const char* kindName(Kind k) { return k == Kind::Text ? "text" : k == Kind::Button ? "button" : "icon"; }

struct Element {
    const sb::SceneObject* object;
    Kind kind;
    Box box;           // a text: the block as drawn
    std::string text;  // a text: what it says
    std::string path;
};

// Boxes that touch or barely cross pass: with a from 0 to 100 and b starting at 99 the shared
// width is 1, which is not over kSlack. Boxes that lie apart give a negative width or height, so
// both must exceed the slack.
bool overlap(const Box& a, const Box& b) {
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Only a star at the end is special: "Level*" matches "Level" and "Level 3", and a lone "*"
// matches every name. Without it the whole name must be equal.
bool matches(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == name;
}

bool namedIn(const std::vector<std::string>& names, const sb::SceneObject& o) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return matches(n, o.name()); });
}

bool isAncestor(const sb::SceneObject* a, const sb::SceneObject* b) {
    for (const sb::SceneObject* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

std::string pathOf(const sb::SceneObject& o) {
    std::string p = o.name();
    for (const sb::SceneObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

const sb::SceneObject* buttonAbove(const sb::SceneObject& o) {
    for (const sb::SceneObject* p = o.parent(); p; p = p->parent())
        if (p->findComponent<sb::Button>()) return p;
    return nullptr;
}

// One axis is enough: an image anchored across the width alone is already left out of the icons by
// element().
bool stretches(const sb::ScreenRect& r) { return r.anchorMin.x != r.anchorMax.x || r.anchorMin.y != r.anchorMax.y; }

bool hasRectBelow(const sb::SceneObject& o) {
    for (const sb::SceneObject* c : o.transform().children())
        if (c->findComponent<sb::ScreenRect>() || hasRectBelow(*c)) return true;
    return false;
}

// Does not descend into a nested button, whose label would otherwise pass for this one's.
// Visibility is not asked, so a hidden text counts too.
bool hasLabel(const sb::SceneObject& o) {
    for (const sb::SceneObject* c : o.transform().children()) {
        if (auto* t = c->findComponent<sb::Text>(); t && !t->text.empty()) return true;
        if (!c->findComponent<sb::Button>() && hasLabel(*c)) return true;
    }
    return false;
}

class Checker {
public:
    Checker(const UiCanvas& canvas, TextMetrics& metrics, const LayoutRules& rules) : canvas_(canvas), metrics_(metrics), rules_(rules) {}

    void run(const std::vector<sb::SceneObject*>& roots) {
        // Indexing must come first, since the steps below read the elements and panels it
        // collects. A root counts as a panel at once if it has a screen rectangle.
        for (sb::SceneObject* r : roots) index(*r, r->findComponent<sb::ScreenRect>() != nullptr);
        for (const sb::SceneObject* p : panels_) pairs(collect({p}, {}));
        for (const auto& screen : rules_.screens) checkScreen(screen);
        // Goes through allObjects_ because elements_ is ordered by pointer value; this way the
        // problems come out in scene order.
        for (const sb::SceneObject* o : allObjects_)
            if (auto it = elements_.find(o); it != elements_.end()) alone(it->second);
    }

    std::vector<std::string> problems;

private:
    // The same pair can turn up in its panel and again in a named screen; seen_ lets it through
    // once.
    void report(std::string s) {
        if (seen_.insert(s).second) problems.push_back(std::move(s));
    }

    // Every object that is a text, a button or an icon, and every panel.
    void index(const sb::SceneObject& o, bool panel) {
        allObjects_.push_back(&o);
        auto* rect = o.findComponent<sb::ScreenRect>();
        // A child that starts hidden becomes a panel of its own, since collect() stops at it when
        // walking down from the panel above.
        if (rect && (panel || !o.switchedOn())) panels_.push_back(&o);
        if (rect) {
            if (auto e = element(o, *rect)) elements_.emplace(&o, *e);
        }
        for (const sb::SceneObject* c : o.transform().children()) index(*c, false);
    }

    std::optional<Element> element(const sb::SceneObject& o, const sb::ScreenRect& rect) {
        Box box = rect.boxIn(canvas_.box);
        // A disabled text falls through and may still count as a button or icon by the object's
        // other components.
        if (auto* t = o.findComponent<sb::Text>(); t && t->enabled()) {
            std::string words = t->text;
            // The longest text is put in before the empty test, so a counter that starts blank is
            // still measured.
            if (auto it = rules_.longestTexts.find(o.name()); it != rules_.longestTexts.end()) words = it->second;
            if (words.empty()) return std::nullopt;
            return Element{&o, Kind::Text, drawnBlock(words, *t, box), words, pathOf(o)};
        }
        if (o.findComponent<sb::Button>()) return Element{&o, Kind::Button, box, {}, pathOf(o)};
        // An image that stretches with its parent is a backdrop or a shade; one with widgets on
        // it is their plate. Pictures switched off by their image are shown at some point.
        if (auto* img = o.findComponent<sb::Image>(); img && img->color.a > 0 && !stretches(rect) && !hasRectBelow(o))
            return Element{&o, Kind::Icon, box, {}, pathOf(o)};
        return std::nullopt;
    }

    // Where the text painter puts the text: wrapped to the rectangle's width, aligned across it
    // and centred up and down, at whole pixels of the window.
    Box drawnBlock(const std::string& words, const sb::Text& t, const Box& box) {
        // Measured in window pixels, then scaled back to reference pixels: at scale 1.5 a font
        // size of 20 is measured at 30, and a block 150 pixels wide comes back as 100.
        Box px = canvas_.toPixels(box);
        int size = static_cast<int>(std::lround(t.fontSize * canvas_.scale));
        TextBlock b = metrics_.measure(words, size, t.bold, static_cast<int>(px.width));
        float w = float(b.width), h = float(b.height);
        float x = t.align == sb::TextAlign::Left ? px.x : t.align == sb::TextAlign::Right ? px.x + px.width - w : px.x + (px.width - w) / 2;
        float y = px.y + (px.height - h) / 2;
        // Kept for alone(), which compares the line counts.
        blocks_[&t] = b;
        return {x / canvas_.scale, y / canvas_.scale, w / canvas_.scale, h / canvas_.scale};
    }

    // A panel's elements: it and what it shows with it (down through shown children), leaving out
    // the subtrees of `without`.
    std::vector<const Element*> collect(const std::vector<const sb::SceneObject*>& from,
                                        const std::vector<const sb::SceneObject*>& without) {
        std::vector<const Element*> out;
        std::function<void(const sb::SceneObject&, bool)> walk = [&](const sb::SceneObject& o, bool top) {
            // The starting object is exempt, so a panel that is hidden at first is walked as if
            // shown; below it a hidden object cuts off its whole subtree.
            if (!top && (!o.switchedOn() || std::find(without.begin(), without.end(), &o) != without.end())) return;
            if (auto it = elements_.find(&o); it != elements_.end()) out.push_back(&it->second);
            for (const sb::SceneObject* c : o.transform().children()) walk(*c, false);
        };
        for (const sb::SceneObject* o : from) walk(*o, true);
        return out;
    }

    // Sorts the names into panels shown together, subtrees left out and starred names, then checks
    // the screens they make. A name without a match is reported and ends the check of this screen.
    void checkScreen(const std::vector<std::string>& names) {
        std::vector<const sb::SceneObject*> from, without;
        std::vector<std::string> many;  // names that make one screen per match
        for (const std::string& n : names) {
            bool leaveOut = n.starts_with("-");
            std::string name = leaveOut ? n.substr(1) : n;
            std::vector<const sb::SceneObject*> found;
            for (const sb::SceneObject* o : allObjects_)
                if (matches(name, o->name())) found.push_back(o);
            if (found.empty()) {
                report("the screen rules name " + name + ", which is not in the scene");
                return;
            }
            // A left-out name removes all its matches, while a plain panel name takes just the
            // first in scene order.
            if (leaveOut)
                without.insert(without.end(), found.begin(), found.end());
            else if (name.back() == '*')
                many.push_back(name);
            else
                from.push_back(found.front());
        }
        if (many.empty()) {
            screen(from, without);
            return;
        }
        // With "Menu" and "Level*", and objects Level1 and Level2, this checks Menu with Level1,
        // then Menu with Level2; the two levels are not added to the same screen.
        for (const sb::SceneObject* o : allObjects_)
            if (matches(many.front(), o->name())) {
                auto with = from;
                with.push_back(o);
                screen(with, without);
            }
    }

    // One screen of several panels. The review card that one of them brings stands over all
    // of them, so nothing of the screen may lie under it.
    void screen(const std::vector<const sb::SceneObject*>& panels, const std::vector<const sb::SceneObject*>& without) {
        auto es = collect(panels, without);
        pairs(es);
        bool card =
            std::any_of(panels.begin(), panels.end(), [&](const sb::SceneObject* p) { return namedIn(rules_.besideReviewCard, *p); });
        if (!card) return;
        // An element is exempt if it or any parent has a rating panel's name.
        for (const Element* e : es)
            if (!under(rules_.ratingPanels, *e->object) && overlap(e->box, ReviewDialogLayout::of(canvas_.box).panel))
                report(describe(*e) + " is under the review card");
    }

    // Whether the object or one of its parents has one of the names.
    static bool under(const std::vector<std::string>& names, const sb::SceneObject& o) {
        for (const sb::SceneObject* p = &o; p; p = p->parent())
            if (namedIn(names, *p)) return true;
        return false;
    }

    void pairs(const std::vector<const Element*>& es) {
        for (std::size_t i = 0; i < es.size(); ++i)
            for (std::size_t j = i + 1; j < es.size(); ++j) {
                const Element& a = *es[i];
                const Element& b = *es[j];
                if (a.kind == Kind::Icon && b.kind == Kind::Icon) continue;
                // A label lies over its own button by design, but two texts on the same button are
                // still compared.
                if (isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
                if (overlap(a.box, b.box)) report(describe(a) + " overlaps " + describe(b));
            }
    }

    // What holds for an element wherever it shows.
    void alone(const Element& e) {
        const sb::SceneObject& o = *e.object;
        if (!inside(e.box, canvas_.box)) report(describe(e) + " is not inside the window");
        if (const sb::SceneObject* button = buttonAbove(o)) {
            Box b = button->findComponent<sb::ScreenRect>()->boxIn(canvas_.box);
            if (!inside(e.box, b)) report(describe(e) + " spills out of its button");
        }
        if (e.kind == Kind::Text) {
            auto* t = o.findComponent<sb::Text>();
            const TextBlock& b = blocks_[t];
            // Line breaks written into the label are allowed: one written on two lines is reported
            // only when it is drawn on more.
            if (buttonAbove(o) && b.lines > b.writtenLines) report(describe(e) + " wraps on its button");
            Box own = o.findComponent<sb::ScreenRect>()->boxIn(canvas_.box);
            // The block is centred on its rectangle, so extra height spills equally above and
            // below.
            if (e.box.height > own.height + kSlack) report(describe(e) + " is taller than its rectangle");
        }
        if (e.kind == Kind::Button && !hasLabel(o) && o.findComponent<sb::Button>()->tooltip.empty())
            report(describe(e) + " has neither a label nor a tooltip");
        if (rules_.topRightBanner && overlap(e.box, bannerBox(canvas_.box, sb::BannerPosition::TOPRIGHT, sb::kStandardBannerSize)))
            report(describe(e) + " is under the top-right banner");
        if (under(rules_.besideMediumRectangle, o) &&
            overlap(e.box, bannerBox(canvas_.box, sb::BannerPosition::BOTTOMLEFTRECT, sb::kMediumRectangleSize)))
            report(describe(e) + " is under the medium rectangle");
        // Covers panels that no screen rule lists. An element that screen() has already found
        // gives the same wording here, so report() keeps one line.
        if (under(rules_.besideReviewCard, o) && !under(rules_.ratingPanels, o) &&
            overlap(e.box, ReviewDialogLayout::of(canvas_.box).panel))
            report(describe(e) + " is under the review card");
        if (under(rules_.overTheRide, o) && overlap(e.box, ridingArea(canvas_.box)))
            report(describe(e) + " hides the bike in the middle of the screen");
    }

    std::string describe(const Element& e) const {
        std::string s = e.path + " (" + kindName(e.kind);
        if (e.kind == Kind::Text) s += " \"" + e.text + "\"";
        return s + ")";
    }

    const UiCanvas& canvas_;
    TextMetrics& metrics_;
    const LayoutRules& rules_;
    std::vector<const sb::SceneObject*> panels_;
    std::vector<const sb::SceneObject*> allObjects_;
    std::map<const sb::SceneObject*, Element> elements_;
    std::map<const sb::Text*, TextBlock> blocks_;
    std::set<std::string> seen_;
};

}  // namespace

// On a canvas of 1920 by 1080 at the origin the area runs from 480 to 1286.4 across and from 270
// to 777.6 up; its centre, at 883.2, lies left of the canvas middle at 960.
sb::ScreenRect::Box ridingArea(const sb::ScreenRect::Box& c) {
    // The ride cameras keep the bike a little left of the middle; in the air it climbs.
    return {c.x + c.width * 0.25f, c.y + c.height * 0.25f, c.width * 0.42f, c.height * 0.47f};
}

std::vector<std::string> checkLayout(const std::vector<sb::SceneObject*>& roots, const UiCanvas& canvas, TextMetrics& metrics,
                                     const LayoutRules& rules) {
    Checker c(canvas, metrics, rules);
    c.run(roots);
    return c.problems;
}

}  // namespace app
