// What the front-end behaviours and the gameplay scene expect of the real splash and main-menu
// scenes: the garage's bikes in the gameplay scene's order, the level buttons bound to their
// levels, and one of each service when a scene runs on its own or follows the splash.

#include <cmath>

#include "content_support.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/VehicleSelectionHandler.h"
#include "platform/drawables/drawables.h"
#include "platform/ui/ui.h"
#include "services/AdShowInterstitial.h"
#include "services/AdsBlackImage.h"
#include "services/SideBannerAds.h"
#include "shared/VehiclePowers.h"

using contenttest::kStep;

namespace {

// The floats are bar lengths, checked below to lie above 0 and at most 1. The ints are the numbers
// written beside the bars.
struct Figures {
    float speed = 0, accel = 0, brake = 0, grip = 0;
    int speedvalue = 0, accelvalue = 0, brakevalue = 0, gripvalue = 0;
};

// What the two scenes' bikes are compared by. A bike without the components keeps the zeros and
// the default colour.
struct BikeLook {
    Figures powers;
    sb::Color frame;
};

// Reads each bike into plain values, in list order, so that the result outlives the world the
// bikes belong to. A bike lacking VehiclePowers still gets an entry, which keeps index i the same
// bike in both lists.
std::vector<BikeLook> looks(const std::vector<sb::ObjectRef>& bikes) {
    std::vector<BikeLook> out;
    for (const sb::ObjectRef& b : bikes) {
        BikeLook l;
        if (auto* p = b->findComponent<VehiclePowers>()) {
            l.powers.speed = p->speed, l.powers.accel = p->accel, l.powers.brake = p->brake, l.powers.grip = p->grip;
            l.powers.speedvalue = p->speedvalue, l.powers.accelvalue = p->accelvalue;
            l.powers.brakevalue = p->brakevalue, l.powers.gripvalue = p->gripvalue;
        }
        if (auto* f = b->findComponentBelow<sb::BikeFigure>(true)) l.frame = f->frameColor;
        out.push_back(l);
    }
    return out;
}

// The game's world with its scenes, started as every run starts it, and stand-in services.
struct MenuWorld {
    // Declared before the two references below, which are bound to its members when the struct is
    // built.
    sbtest::ScriptedGame game;
    sb::World& world = game.world;
    sb::ScriptedServices& services = game.services;
    void load(const std::string& name) {
        world.scenes().load(name);
        // The checks read a scene only after two frames have run on it.
        world.frames(2, kStep);
    }
    // Counts the objects that carry a T, leaving out those already being destroyed, so a surplus
    // copy on its way out is not counted. An object with two T components counts once.
    template <class T>
    int live() const {
        int n = 0;
        for (sb::SceneObject* o : world.allObjects())
            if (auto* c = o->findComponent<T>(); c && !o->isBeingDestroyed()) ++n;
        return n;
    }
};

// A saved vehicle index picks a bike by its place in the gameplay scene's list, so place i in the
// garage has to hold the same bike.
TEST(FrontEndScenes, TheGarageHoldsTheGameplaySceneBikesInTheSameOrder) {
    std::vector<BikeLook> riding;
    {
        contenttest::GameplayWorld g;
        g.select(0, 0);
        g.load();
        ASSERT_TRUE(GameplayController::instance().get());
        // Copied inside this block because the gameplay world is gone at its end, before the
        // menu's world is made.
        riding = looks(GameplayController::instance()->cars);
    }
    MenuWorld m;
    m.load("MainMenu");
    auto* garage = m.world.findFirst<VehicleSelectionHandler>(true);
    ASSERT_TRUE(garage);
    std::vector<BikeLook> shown = looks(garage->vehiclesArray);
    // The loop reads both lists and the prices by one index, so unequal sizes have to stop the
    // test here.
    ASSERT_EQ(shown.size(), riding.size());
    ASSERT_EQ(garage->vehiclesPrice.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE("bike " + std::to_string(i));
        EXPECT_FLOAT_EQ(shown[i].powers.speed, riding[i].powers.speed);
        EXPECT_FLOAT_EQ(shown[i].powers.grip, riding[i].powers.grip);
        EXPECT_EQ(shown[i].powers.speedvalue, riding[i].powers.speedvalue);
        EXPECT_EQ(shown[i].powers.gripvalue, riding[i].powers.gripvalue);
        EXPECT_EQ(shown[i].frame.r, riding[i].frame.r);
        EXPECT_EQ(shown[i].frame.g, riding[i].frame.g);
        // Each figure on its own fixed span: a bike's bars differ, and a better figure has the longer bar.
        const Figures& f = shown[i].powers;
        for (float bar : {f.speed, f.accel, f.brake, f.grip}) EXPECT_TRUE(bar > 0 && bar <= 1) << bar;
        // Fails only when the four are equal: 0.5, 0.5, 0.5 and 0.6 pass.
        EXPECT_FALSE(f.speed == f.accel && f.accel == f.brake && f.brake == f.grip) << "four bars of one length";
        if (i > 0) {
            const Figures& before = shown[i - 1].powers;
            // Compares two yes-or-no answers: the bar grows from the bike before exactly when its
            // number does. If the number goes from 80 to 90 and the bar stays at 0.8, that is
            // false against true and fails. A tie and a drop both count as not growing.
            EXPECT_EQ(f.speed > before.speed, f.speedvalue > before.speedvalue);
            EXPECT_EQ(f.brake > before.brake, f.brakevalue > before.brakevalue);
            EXPECT_EQ(f.grip > before.grip, f.gripvalue > before.gripvalue);
        }
        // The garage opens on bike 0, so the others start switched off.
        EXPECT_EQ(garage->vehiclesArray[i]->switchedOn(), i == 0);
        // The first bike is free and each later one costs more than the one before, so bike 1
        // already has a price above 0.
        if (i == 0)
            EXPECT_EQ(garage->vehiclesPrice[i], 0);
        else
            EXPECT_GT(garage->vehiclesPrice[i], garage->vehiclesPrice[i - 1]);
    }
    // The bars start filled with bike 0's figures.
    ASSERT_EQ(garage->imgsproperty.size(), 4u);
    // The garage's lists run speed, accel, brake, grip: index 0 is the speed bar, index 3 the grip
    // number.
    EXPECT_FLOAT_EQ(garage->imgsproperty[0]->fillAmount, shown[0].powers.speed);
    EXPECT_EQ(garage->Txtproperty[3]->text, std::to_string(shown[0].powers.gripvalue));
}

// The binding is data in the scene file, an operation name with a level index, so a button copied
// without changing its argument would open another level. This walks the 20 buttons to catch that.
TEST(FrontEndScenes, EachLevelButtonStartsLockedAndPlaysItsOwnLevel) {
    MenuWorld m;
    m.load("MainMenu");
    auto* list = m.world.findFirst<LevelSelectionHandler>(true);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->levelsArrayBtn.size(), 20u);
    ASSERT_EQ(list->levelsLockImages.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        sb::SceneObject* button = list->levelsArrayBtn[static_cast<std::size_t>(i)].get();
        sb::SceneObject* lock = list->levelsLockImages[static_cast<std::size_t>(i)].get();
        ASSERT_TRUE(button && lock);
        auto* b = button->findComponent<sb::Button>();
        ASSERT_TRUE(b);
        // Level 1's button is no exception: it too is not pressable in this starting state.
        EXPECT_FALSE(b->interactable);
        ASSERT_EQ(b->onPress.size(), 1u);
        EXPECT_EQ(b->onPress[0].operation, "SelectLevel");
        // Levels are counted from 0 here, so the button of level 7 carries 6. std::get throws if
        // the argument holds another type than int, which also fails the test.
        EXPECT_EQ(std::get<int>(b->onPress[0].argument), i);
        // The lock hangs below its button, so it moves and hides with it.
        EXPECT_EQ(lock->parent(), button);
        EXPECT_TRUE(lock->switchedOn());
        // Ten levels to a page: index 9, level 10, is the last on the first page and index 10,
        // level 11, the first on the second.
        EXPECT_EQ(button->parent(), (i < 10 ? list->levelsGroup1 : list->levelsGroup2).get());
        // The lock's video badge plays this level.
        sb::SceneObject* badge = lock->findChild("VideoBadge");
        ASSERT_TRUE(badge);
        auto* v = badge->findComponent<sb::Button>();
        // The size is tested in the same condition, after the null check, because the lines below
        // read element 0.
        ASSERT_TRUE(v && v->onPress.size() == 1u);
        EXPECT_EQ(v->onPress[0].operation, "SelectLevelWithWatchVideo");
        EXPECT_EQ(std::get<int>(v->onPress[0].argument), i);
    }
    // The list opens on the first page, where there is nothing to the left and the second page to
    // the right.
    EXPECT_TRUE(list->levelsGroup1->switchedOn());
    EXPECT_FALSE(list->levelsGroup2->switchedOn());
    EXPECT_FALSE(list->leftbtn->findComponent<sb::Button>()->interactable);
    EXPECT_TRUE(list->rightbtn->findComponent<sb::Button>()->interactable);
}

// One world goes through four loads, so services kept from an earlier scene meet those the next
// scene brings. The count catches a second copy left alive; the instance check catches a shared
// reference left empty when a copy went away.
TEST(FrontEndScenes, ServicesStayOneOfEachFromTheSplashToTheMenuAndBack) {
    MenuWorld m;
    m.load("Splash");
    EXPECT_EQ(m.live<SideBannerAds>(), 1);
    EXPECT_EQ(m.live<AdShowInterstitial>(), 1);
    ASSERT_TRUE(AdShowInterstitial::instance().get());
    ASSERT_TRUE(SideBannerAds::Instance().get());
    // The menu comes twice: once after the splash and once on the way back from a ride.
    for (const char* scene : {"MainMenu", "GamePlay", "MainMenu"}) {
        SCOPED_TRACE(scene);
        m.load(scene);
        EXPECT_EQ(m.live<SideBannerAds>(), 1);
        EXPECT_EQ(m.live<AdShowInterstitial>(), 1);
        EXPECT_TRUE(AdShowInterstitial::instance().get());
        EXPECT_TRUE(SideBannerAds::Instance().get());
    }
    EXPECT_EQ(m.live<AdsBlackImage>(), 1);
    EXPECT_TRUE(AdsBlackImage::instance().get());
}

// With no splash before it, the menu has to bring the services itself and get the ad mediation
// initialised.
TEST(FrontEndScenes, TheMenuStartedOnItsOwnCarriesItsOwnServices) {
    MenuWorld m;
    m.load("MainMenu");
    EXPECT_EQ(m.live<SideBannerAds>(), 1);
    EXPECT_EQ(m.live<AdsBlackImage>(), 1);
    EXPECT_TRUE(SideBannerAds::Instance().get());
    EXPECT_TRUE(AdsBlackImage::instance().get());
    EXPECT_TRUE(m.services.mediation->initialised);
}

}  // namespace
