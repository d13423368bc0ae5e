/*
 * Checks how the ad manager picks a network for each request, using fake networks that write what
 * they were asked into a journal, which is then compared entry by entry. The plain tests build a
 * manager by hand, set priorities, call Initialize to get the order and then send requests. The
 * fixtures run a manager inside an engine scene, since staying through loads and waiting after an
 * ad both need frames to pass. AdManager::o and Time outlive a single test, so both fixtures reset
 * them before opening a scene.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AllComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/JsonTree.h"

namespace gc::test {
namespace {

using Journal = std::vector<std::string>;

// A network that says what it was asked and shows only what it has.
class FakeNetwork : public IAd {
  public:
    // The journal is held by reference and shared, so it must outlive the network; sharing it is
    // what records the order of calls across networks.
    FakeNetwork(Journal& journal, Ad ad, int rank) : journal_(journal) {
        type = ad;
        priority = rank;
    }
    bool hasInterstitial = false;
    bool hasRewarded = false;

    void Initialize() override { note("init"); }
    void ShowBanner() override { note("banner"); }
    void HideBanner() override { note("hide"); }
    void DestroyBanner() override { note("destroy"); }
    bool ShowInterstitial() override {
        note(hasInterstitial ? "interstitial shown" : "interstitial none");
        return hasInterstitial;
    }
    bool ShowRewarded() override {
        note(hasRewarded ? "rewarded shown" : "rewarded none");
        return hasRewarded;
    }

  private:
    // Entries start with the network's name, as in "Admob init", and the tests compare them as
    // exact strings, so a change of wording here must be made in the expected lists too.
    void note(const std::string& what) {
        journal_.push_back(std::string(adName(type)) + " " + what);
    }
    Journal& journal_;
};

// A banner-less network, as the house ads are: the base does nothing.
class NoBanners : public IAd {};

// Member order matters: the journal is built before the networks that refer to it, and the
// manager, which holds pointers to both networks, is destroyed before them.
struct Networks {
    Journal journal;
    FakeNetwork admob;
    FakeNetwork custom;
    AdManager manager;

    Networks(int admobPriority, int customPriority)
        : admob(journal, Ad::Admob, admobPriority), custom(journal, Ad::CustumAd, customPriority) {
        // The position in this list settles equal priorities and the order of the init entries, so
        // Admob comes first in both. Initialize leaves those entries in the journal, and tests of
        // later requests clear it first.
        manager.allAdList = {&admob, &custom};
        manager.Initialize();
    }
};

// The lower positive number goes first: with Admob at 2 and CustumAd at 1 the order is CustumAd,
// Admob. At 0 or below a network is neither initialised nor ordered.
TEST(AdManagerOrder, PrioritiesGiveTheDefaultOrderAndWhoIsInitialised) {
    struct Case {
        int admob, custom;
        std::vector<Ad> order;
        Journal initialised;
    };
    const Case cases[] = {
        {2, 1, {Ad::CustumAd, Ad::Admob}, {"Admob init", "CustumAd init"}},
        {1, 2, {Ad::Admob, Ad::CustumAd}, {"Admob init", "CustumAd init"}},
        // Equal: the earlier network wins and the other never enters the order.
        {1, 1, {Ad::Admob}, {"Admob init", "CustumAd init"}},
        {3, 3, {Ad::Admob}, {"Admob init", "CustumAd init"}},
        {0, 1, {Ad::CustumAd}, {"CustumAd init"}},
        {-4, 0, {}, {}},
        // 999 is initialised but never ordered; 998 still is.
        {999, 1, {Ad::CustumAd}, {"Admob init", "CustumAd init"}},
        {998, 5, {Ad::CustumAd, Ad::Admob}, {"Admob init", "CustumAd init"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("admob " + std::to_string(c.admob) + ", custom " + std::to_string(c.custom));
        Networks n(c.admob, c.custom);
        EXPECT_EQ(n.manager.myAdList, c.order);
        EXPECT_EQ(n.journal, c.initialised);
    }
}

// The first order is Admob, CustumAd. With CustumAd switched off, the second Initialize must leave
// Admob alone, which fails if new entries are merely added to the old ones.
TEST(AdManagerOrder, InitialiseAgainRebuildsTheOrderFromTheCurrentPriorities) {
    Networks n(1, 2);
    n.custom.priority = 0;
    n.manager.Initialize();
    EXPECT_EQ(n.manager.myAdList, std::vector<Ad>{Ad::Admob});
}

// Each network is asked in turn and the first that returns true ends the chain. With CustumAd
// first but empty, the journal shows its "none" and then Admob's "shown"; when it has an ad, Admob
// is never asked.
TEST(AdManagerChains, InterstitialGoesDownTheOrderUntilOneShows) {
    struct Case {
        const char* name;
        int admob, custom;
        bool admobHas, customHas;
        Journal asked;
    };
    const Case cases[] = {
        {"house ad first", 2, 1, true, true, {"CustumAd interstitial shown"}},
        {"house ad has none",
         2,
         1,
         true,
         false,
         {"CustumAd interstitial none", "Admob interstitial shown"}},
        {"nobody has one",
         1,
         2,
         false,
         false,
         {"Admob interstitial none", "CustumAd interstitial none"}},
        {"switched-off network skipped", 0, 1, true, false, {"CustumAd interstitial none"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Networks n(c.admob, c.custom);
        n.admob.hasInterstitial = c.admobHas;
        n.custom.hasInterstitial = c.customHas;
        n.journal.clear();
        n.manager.ShowInterstitial();
        EXPECT_EQ(n.journal, c.asked);
    }
}

// Neither network has an interstitial here, so the chain runs to its end and the journal shows
// each network the list can reach. A list given by the caller replaces the default order, but a
// priority of 0 still rules a network out.
TEST(AdManagerChains, ExplicitListsSkipUnknownAndSwitchedOffNetworks) {
    struct Case {
        const char* name;
        int admob, custom;
        std::vector<Ad> list;
        Journal asked;
    };
    const Case cases[] = {
        {"Kestrel has no network",
         1,
         2,
         {Ad::Kestrel, Ad::CustumAd},
         {"CustumAd interstitial none"}},
        {"priority 0 is skipped", 0, 2, {Ad::Admob, Ad::CustumAd}, {"CustumAd interstitial none"}},
        {"priority 999 is reachable", 999, 1, {Ad::Admob}, {"Admob interstitial none"}},
        {"left out of the order, reachable by list",
         1,
         1,
         {Ad::CustumAd},
         {"CustumAd interstitial none"}},
        {"the list's order, not the default",
         1,
         2,
         {Ad::CustumAd, Ad::Admob},
         {"CustumAd interstitial none", "Admob interstitial none"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Networks n(c.admob, c.custom);
        n.journal.clear();
        n.manager.ShowInterstitial(c.list);
        EXPECT_EQ(n.journal, c.asked);
    }
}

// Initialize is not called again, so the order still names Admob first. The skip therefore has to
// come from reading the priority at the time of the request.
TEST(AdManagerChains, PriorityDroppedAfterStartUpIsSkippedAtOnce) {
    Networks n(1, 2);
    n.admob.priority = 0;  // still first in the default order
    n.journal.clear();
    n.manager.ShowInterstitial();
    EXPECT_EQ(n.journal, Journal{"CustumAd interstitial none"});
}

// The whole list is asked for a rewarded video before the first interstitial is tried. So CustumAd
// is asked for a rewarded video even when Admob, ahead of it, has an interstitial ready.
TEST(AdManagerChains, RewardedFallsBackToAnInterstitialOverTheSameList) {
    struct Case {
        const char* name;
        bool admobRewarded, admobInterstitial, customInterstitial;
        Journal asked;
    };
    const Case cases[] = {
        {"rewarded ready", true, true, true, {"Admob rewarded shown"}},
        {"no rewarded: house ad",
         false,
         false,
         true,
         {"Admob rewarded none", "CustumAd rewarded none", "Admob interstitial none",
          "CustumAd interstitial shown"}},
        {"no rewarded: SDK interstitial",
         false,
         true,
         true,
         {"Admob rewarded none", "CustumAd rewarded none", "Admob interstitial shown"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Networks n(1, 2);
        n.admob.hasRewarded = c.admobRewarded;
        n.admob.hasInterstitial = c.admobInterstitial;
        n.custom.hasInterstitial = c.customInterstitial;
        n.journal.clear();
        n.manager.ShowRewarded();
        EXPECT_EQ(n.journal, c.asked);
    }
}

TEST(AdManagerBanners, GoToTheFirstNetworkOnlyWhateverItsPriority) {
    Journal journal;
    NoBanners house;
    house.type = Ad::CustumAd;
    house.priority = 1;
    FakeNetwork sdk(journal, Ad::Admob, 2);
    AdManager manager;
    manager.allAdList = {&sdk, &house};
    manager.Initialize();
    journal.clear();

    // The house ads come first and have no banner; the SDK is not tried instead.
    manager.ShowBanner();
    manager.HideBanner();
    manager.DestroyBanner();
    EXPECT_TRUE(journal.empty());

    // Naming the network reaches it even when switched off: priority 0 stops interstitials but not
    // banner calls. Kestrel is not in allAdList, so the last call adds no entry.
    sdk.priority = 0;
    manager.ShowBanner(Ad::Admob);
    manager.HideBanner(Ad::Admob);
    manager.DestroyBanner(Ad::Admob);
    manager.ShowBanner(Ad::Kestrel);
    EXPECT_EQ(journal, (Journal{"Admob banner", "Admob hide", "Admob destroy"}));
}

// Priority 0 is switched off and 1000 lies past the last value that gets ordered, 998, so neither
// network enters the order.
TEST(AdManagerChains, EmptyOrderMakesTheArgumentlessRequestsDoNothing) {
    Networks n(0, 1000);
    ASSERT_TRUE(n.manager.myAdList.empty());
    n.journal.clear();
    n.manager.ShowInterstitial();
    n.manager.ShowRewarded();
    n.manager.ShowBanner();
    EXPECT_TRUE(n.journal.empty());
}

TEST(AdNetworkNames, SceneNamesTheNetworkExactly) {
    // Reading a field takes a context for looking up scene objects; an ad name needs none, so this
    // one finds nothing.
    struct NoPaths : FieldContext {
        SceneObject* object(std::string_view) const override { return nullptr; }
    } ctx;
    struct Case {
        const char* written;  // JSON
        bool ok;
        Ad read;
    };
    const Case cases[] = {
        {R"("Admob")", true, Ad::Admob},       {R"("Kestrel")", true, Ad::Kestrel},
        {R"("CustumAd")", true, Ad::CustumAd}, {R"("admob")", false, Ad::Admob},
        {R"("CustomAd")", false, Ad::Admob},   {"0", false, Ad::Admob},
    };
    // An accepted name must also be written back as the same text. Wrong case, a corrected
    // spelling and a number must all throw.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const JsonTree written = JsonTree::parse(c.written);
        Ad ad = Ad::Admob;
        if (c.ok) {
            FieldCodec<Ad>::read(ad, written.root(), ctx);
            EXPECT_EQ(ad, c.read);
            EXPECT_EQ(FieldCodec<Ad>::text(ad), written.root().string());
        } else {
            EXPECT_THROW(FieldCodec<Ad>::read(ad, written.root(), ctx), FieldError);
        }
    }
}

// The manager as the scenes hold it: one for the whole run, whichever scene comes first.
class AdManagerSceneTest : public ::testing::Test {
  protected:
    // The component descriptions come before any scene is built, and the manager left by an
    // earlier test is forgotten, or the first one here would count as a later one.
    AdManagerSceneTest() {
        describeAllComponents();
        Time::reset();
        AdManager::o = nullptr;
        engine.setSceneFactory([](const std::string& name) {
            auto scene = std::make_unique<Scene>(name);
            auto& holder = scene->addRoot(std::make_unique<SceneObject>("AdManager"));
            auto& m = holder.addComponent<AdManager>();
            m.admob.type = Ad::Admob;
            // The two kinds of scene would give different orders: 2 against 1 gives CustumAd,
            // Admob, while the tie in any other scene gives Admob alone. A manager that took over
            // its successor's settings would show up in myAdList.
            m.admob.priority = name == "first" ? 2 : 1;
            m.customAd.type = Ad::CustumAd;
            m.customAd.priority = 1;
            // A second root tells the scenes apart and is what should remain once the manager's
            // own root is gone.
            scene->addRoot(std::make_unique<SceneObject>(name + "-content"));
            return scene;
        });
    }
    // The body of a destructor runs before members are destroyed, so the shared manager is let go
    // while the engine still exists.
    ~AdManagerSceneTest() override { AdManager::o = nullptr; }
    Engine engine;
};

TEST_F(AdManagerSceneTest, FirstManagerStaysThroughLoadsAndLaterOnesRemoveThemselves) {
    engine.openScene("first");
    engine.frame(0.01f);
    AdManager* first = AdManager::o.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object().keptAcrossLoads());
    EXPECT_EQ(first->allAdList, (std::vector<IAd*>{&first->admob, &first->customAd}));
    EXPECT_EQ(first->myAdList, (std::vector<Ad>{Ad::CustumAd, Ad::Admob}));

    // Loading "first" again matters as well: its manager has the same settings as the kept one, so
    // only the pointer and the count can tell them apart.
    for (const char* next : {"second", "first"}) {
        SCOPED_TRACE(next);
        engine.loadScene(next);
        engine.frame(0.01f);
        // After this second frame both the load and the removal of the new scene's manager must be
        // complete.
        engine.frame(0.01f);
        EXPECT_EQ(AdManager::o.get(), first);
        EXPECT_EQ(first->allAdList.size(), 2u);
        EXPECT_EQ(first->myAdList, (std::vector<Ad>{Ad::CustumAd, Ad::Admob}));
        int managers = 0;
        engine.forEachObject([&](SceneObject& o) {
            managers += o.getComponent<AdManager>() != nullptr;
            return true;
        });
        EXPECT_EQ(managers, 1);
        // The kept manager is found by the walk over all objects but is not among the scene's
        // roots, so just the content root is left. The assert also guards the index below.
        ASSERT_EQ(engine.scene().roots().size(), 1u);
        EXPECT_EQ(engine.scene().roots()[0]->name(), std::string(next) + "-content");
    }
}

// A network whose full-screen ad stays on screen from its show until close().
class CoveringNetwork : public FakeNetwork {
  public:
    using FakeNetwork::FakeNetwork;
    bool ShowInterstitial() override { return cover(FakeNetwork::ShowInterstitial()); }
    bool ShowRewarded() override { return cover(FakeNetwork::ShowRewarded()); }
    bool coversScreen() const override { return covering; }
    void close() { covering = false; }
    bool covering = false;

  private:
    // A request that shows nothing must not end a cover already up, so the flag is only ever
    // raised here; close() lowers it.
    bool cover(bool shown) {
        covering = covering || shown;
        return shown;
    }
};

// The manager in a running scene, over two networks that both have every kind of ad.
class OneFullScreenAdTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    OneFullScreenAdTest() {
        describeAllComponents();
        Time::reset();
        AdManager::o = nullptr;
        engine.setSceneFactory([](const std::string& name) {
            auto scene = std::make_unique<Scene>(name);
            scene->addRoot(std::make_unique<SceneObject>("AdManager")).addComponent<AdManager>();
            return scene;
        });
        engine.openScene("ads");
        engine.frame(kFrame);
        // The manager registers itself during the opening frame, so its list can be replaced only
        // after that. Initialize then rebuilds the order from priorities 1 and 2: Admob, then
        // CustumAd.
        AdManager::o->allAdList = {&sdk, &house};
        AdManager::o->Initialize();
        for (FakeNetwork* n : {&sdk, &house})
            n->hasInterstitial = n->hasRewarded = true;
        journal.clear();
    }
    ~OneFullScreenAdTest() override { AdManager::o = nullptr; }

    // Rounds to the nearest whole frame, so that a float just under the exact count doesn't lose
    // one: 1.9 seconds is 114 frames, 0.2 is 12.
    void runSeconds(float s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i)
            engine.frame(kFrame);
    }
    // What the networks were asked by one interstitial and one rewarded request.
    Journal askBoth() {
        // The interstitial goes first, so if it shows, it covers the screen before the rewarded
        // video is asked for. An empty result means the manager turned both away without asking a
        // network.
        journal.clear();
        AdManager::o->ShowInterstitial();
        AdManager::o->ShowRewarded();
        return journal;
    }

    Journal journal;
    // Both networks are declared before the engine and so are destroyed after it, as the manager
    // in its scene points to them.
    CoveringNetwork sdk{journal, Ad::Admob, 1};
    CoveringNetwork house{journal, Ad::CustumAd, 2};
    Engine engine;
};

TEST_F(OneFullScreenAdTest, NothingShowsOverAnAdOrWithinTwoSecondsOfItsClose) {
    struct Case {
        const char* name;
        bool houseAd;   // the SDK has no interstitial, so the house ad shows
        bool rewarded;  // the ad on screen is a rewarded video
        float timeScale;
    };
    const Case cases[] = {
        {"SDK interstitial", false, false, 1},
        {"house ad", true, false, 1},
        {"rewarded video", false, true, 1},
        // The wait is the player's, in real time, paused game or not.
        {"SDK interstitial on the pause screen", false, false, 0},
    };
    // The interstitial shows, and so holds back the rewarded video asked for straight after.
    const Journal shownAgain = {"Admob interstitial shown"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time::setTimeScale(c.timeScale);
        sdk.hasInterstitial = !c.houseAd;
        c.rewarded ? AdManager::o->ShowRewarded() : AdManager::o->ShowInterstitial();
        CoveringNetwork& ad = c.houseAd ? house : sdk;
        ASSERT_TRUE(ad.covering);
        EXPECT_EQ(askBoth(), Journal{});
        // Five seconds is well past the two-second wait, so what holds requests back here is the
        // ad still on screen, not the time since it was shown.
        runSeconds(5);
        EXPECT_EQ(askBoth(), Journal{});

        ad.close();
        // The wait counts from the close: 1.9 seconds is still too early, and 0.2 more makes 2.1,
        // just past it.
        runSeconds(1.9f);
        EXPECT_EQ(askBoth(), Journal{});
        runSeconds(0.2f);
        // The house ad case had switched this off; with it back, Admob answers first in every case
        // and one expected journal fits all.
        sdk.hasInterstitial = true;
        EXPECT_EQ(askBoth(), shownAgain);

        // Closes the ad just shown and sits out its wait, so that the next case starts with
        // nothing held back. This runs at the case's own time scale, 0 included.
        sdk.close();
        runSeconds(2.1f);
        Time::setTimeScale(1);
    }
}

// The first request finds nothing, so it must not start the wait. Six entries then follow: two for
// the interstitial, two for the rewarded video and two for its fallback to interstitials.
TEST_F(OneFullScreenAdTest, ARequestThatShowedNothingHoldsNothingBack) {
    sdk.hasInterstitial = house.hasInterstitial = false;
    sdk.hasRewarded = house.hasRewarded = false;
    AdManager::o->ShowInterstitial();
    const Journal allAsked = {"Admob interstitial none", "CustumAd interstitial none",
                              "Admob rewarded none",     "CustumAd rewarded none",
                              "Admob interstitial none", "CustumAd interstitial none"};
    EXPECT_EQ(askBoth(), allAsked);
}

// This network leaves coversScreen as the base class has it, so the wait starts at the show
// itself: requests straight after it are refused, and 2.1 seconds later it is asked again.
TEST_F(OneFullScreenAdTest, ANetworkThatDoesNotTellIsTakenToHaveClosedAtOnce) {
    FakeNetwork silent(journal, Ad::Admob, 1);
    silent.hasInterstitial = true;
    // No new Initialize is needed: the order holds names, not pointers, so Admob now leads to this
    // network.
    AdManager::o->allAdList = {&silent, &house};
    AdManager::o->ShowInterstitial();
    EXPECT_EQ(askBoth(), Journal{});
    runSeconds(2.1f);
    EXPECT_EQ(askBoth(), Journal{"Admob interstitial shown"});
}

}  // namespace
}  // namespace gc::test
