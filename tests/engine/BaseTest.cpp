// Reference counting and the pool, the log, the asset search path and the asset seam.

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "EngineTest.h"
#include "engine/base/RefPtr.h"

using namespace engine;

// Exercises the engine's base services through their public calls: reference counts, the
// autorelease pool, the log, the folder search path, and asset reads that go either to those
// folders or to an installed source. The pool, the search path and the installed source are
// reached through static calls, so what one step leaves there is what the next step meets. Tests
// therefore set the path after making their folders, compare object counts with a baseline taken
// beforehand, and end by installing a null source, which puts the folders back. Logged lines are
// read from logLines.
class BaseTest : public EngineTest {};

TEST_F(BaseTest, ThePoolReleasesWhatNobodyRetained) {
    // A baseline, because other objects may already be alive; the checks below look only at
    // differences from it.
    long live = Ref::liveObjects();
    Node* kept = Node::create();
    Node* dropped = Node::create();
    EXPECT_TRUE(AutoreleasePool::contains(kept));
    // Takes kept to two references, the pool's and this one. The drain takes one from each node,
    // which leaves kept at 1 and frees dropped at 0.
    kept->retain();
    EXPECT_EQ(Ref::liveObjects(), live + 2);
    AutoreleasePool::drain();
    EXPECT_EQ(Ref::liveObjects(), live + 1);
    // The node behind dropped is gone by now, so the pointer serves only as an address to look up
    // and must not be dereferenced.
    EXPECT_FALSE(AutoreleasePool::contains(dropped));
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Ref::liveObjects(), live);
}

TEST_F(BaseTest, AChildIsRetainedByItsParentAndReleasedWhenRemoved) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // Without this reference the drain below would free the parent, and the later calls on it
    // would use a dead object.
    parent->retain();
    parent->addChild(child);
    AutoreleasePool::drain();
    // Creation gave one reference and addChild a second; the drain took the pool's away, so the
    // one left is the parent's.
    EXPECT_EQ(child->referenceCount(), 1u);
    // Taken after the drain, so that the drop of one below can only be the removed child.
    long live = Ref::liveObjects();
    parent->removeChild(child);
    EXPECT_EQ(Ref::liveObjects(), live - 1);
    parent->release();
}

// A held reference: each way of setting, copying, moving and dropping it leaves the object with
// the count that many holders give it, and the last holder to let go frees it.
TEST_F(BaseTest, ARefPtrHoldsOneReferenceForAsLongAsItHoldsTheObject) {
    struct Step {
        const char* what;
        std::function<void(RefPtr<Node>&, RefPtr<Node>&, Node*)> run;  // (first, second, object)
        unsigned int count;  // the object's references afterwards, besides the test's own
    };
    // The order matters, as each step starts from what the one before left in the two pointers.
    // After the copies both hold the node (2); the move empties the first and gives up the
    // second's old reference (1); the reset leaves neither holding it (0). The last step's local
    // holder comes and goes within the call.
    const Step steps[] = {
        {"set", [](RefPtr<Node>& a, RefPtr<Node>&, Node* n) { a = n; }, 1},
        {"set again to the same", [](RefPtr<Node>& a, RefPtr<Node>&, Node* n) { a = n; }, 1},
        {"copied", [](RefPtr<Node>& a, RefPtr<Node>& b, Node*) { b = a; }, 2},
        {"copied onto itself", [](RefPtr<Node>& a, RefPtr<Node>&, Node*) { a = *&a; }, 2},
        {"moved over the copy", [](RefPtr<Node>& a, RefPtr<Node>& b, Node*) { b = std::move(a); }, 1},
        {"reset", [](RefPtr<Node>&, RefPtr<Node>& b, Node*) { b.reset(); }, 0},
        {"copy-made and dropped", [](RefPtr<Node>&, RefPtr<Node>&, Node* n) { RefPtr<Node> held(n); }, 0},
    };
    Node* node = Node::create();
    node->retain();  // the test's own reference, so that the node outlives every step
    RefPtr<Node> first, second;
    for (const Step& step : steps) {
        step.run(first, second, node);
        // The 2 is the pool's reference from create plus the retain above; the pool is not drained
        // until the loop is over.
        EXPECT_EQ(node->referenceCount(), 2u + step.count) << step.what;  // + the pool's
        EXPECT_EQ(first.get() == node || second.get() == node, step.count > 0) << step.what;
    }
    // The count includes node. The drain below takes the pool's reference to it as well, but the
    // test's own keeps it alive, so node does not disturb the comparison.
    long before = Ref::liveObjects();
    {
        RefPtr<Node> last(Node::create());
        AutoreleasePool::drain();  // the pool lets go: the RefPtr is the only holder
        EXPECT_EQ(last->referenceCount(), 1u);
        EXPECT_EQ(Ref::liveObjects(), before + 1);
    }
    EXPECT_EQ(Ref::liveObjects(), before) << "the last holder let go: freed";
    node->release();
}

TEST_F(BaseTest, TheLogFormatsLongLinesWhole) {
    std::string big(2000, 'x');
    log("WIDTH==%f", 1024.0);
    log("%s|%d", big.c_str(), 7);
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0], "WIDTH==1024.000000");
    EXPECT_EQ(logLines[1], big + "|7");
}

TEST_F(BaseTest, TheLogCutsAHugeLineAndLongNamesWithTheirLength) {
    std::string huge(5000000, 'n');
    // The formatted line is the 5000000 characters of the name plus the 11 of ": not found", hence
    // the 5000011 reported. The cut falls inside the name, so the message's ending is lost.
    log("%s: not found", huge.c_str());
    // Shortening the name before formatting keeps the ending: only the name is cut, to 120
    // characters, and the length given is the name's own.
    log("%s: not found", logName(huge).c_str());
    log("%s", logName(std::string(120, 'k')).c_str());
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_EQ(logLines[0], std::string(4096, 'n') + "... (5000011 characters)");
    EXPECT_EQ(logLines[1], std::string(120, 'n') + "... (5000000 characters): not found");
    EXPECT_EQ(logLines[2], std::string(120, 'k')) << "a name of 120 characters is whole";
}

TEST_F(BaseTest, AssetNamesResolveInSearchOrderAndNeverClimbOut) {
    AssetFolder first;
    AssetFolder second;  // now the only folder on the path
    AssetPaths::set({first.folder(), second.folder()});
    first.writeBytes("Main play.png", "a");
    second.writeBytes("Main play.png", "b");
    second.writeBytes("only.mp3", "c");
    EXPECT_EQ(AssetPaths::resolve("Main play.png"), first.path("Main play.png"));
    EXPECT_EQ(AssetPaths::resolve("only.mp3"), second.path("only.mp3"));
    // The second folder does hold only.mp3, so "a/../only.mp3" would name a real file if it were
    // simplified first; it is refused all the same.
    for (const char* name : {"", "missing.png", "../only.mp3", "a/../only.mp3", "..", "/etc/passwd"}) {
        EXPECT_EQ(AssetPaths::resolve(name), "") << name;
    }
    // The second folder is already on the path, behind the first. Putting it in front turns round
    // which copy of the shared name is found.
    AssetPaths::prepend(second.folder());
    EXPECT_EQ(AssetPaths::resolve("Main play.png"), second.path("Main play.png"));
}

TEST_F(BaseTest, AssetFilesReadWholeFilesThroughTheSearchPathWithinALimit) {
    AssetFolder folder;
    AssetPaths::set({folder.folder()});
    folder.writeBytes("Button.mp3", "abc");
    folder.writeBytes("empty.plist", "");
    std::vector<std::uint8_t> bytes;
    std::string fault;
    EXPECT_TRUE(AssetFiles::exists("Button.mp3"));
    ASSERT_TRUE(AssetFiles::read("Button.mp3", bytes, fault));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    // The buffer still holds "abc" from the read before, so finding it empty shows that a
    // successful read replaces the old contents.
    ASSERT_TRUE(AssetFiles::read("empty.plist", bytes, fault));
    EXPECT_TRUE(bytes.empty());

    struct Refusal {
        const char* name;
        std::size_t maxBytes;
        const char* fault;
    };
    // A name that climbs out gets the same fault as a missing one. The last case has a file of 3
    // bytes against a limit of 2, and is refused whole rather than cut short.
    for (const Refusal& refusal :
         {Refusal{"missing.png", 100, "not found"}, Refusal{"../Button.mp3", 100, "not found"},
          Refusal{"Button.mp3", 2, "larger than 2 bytes"}}) {
        // Filled beforehand, so that an empty buffer afterwards must be the failed read's doing.
        bytes.assign(5, 1);
        EXPECT_FALSE(AssetFiles::read(refusal.name, bytes, fault, refusal.maxBytes)) << refusal.name;
        EXPECT_EQ(fault, refusal.fault) << refusal.name;
        EXPECT_TRUE(bytes.empty()) << refusal.name;
    }
    EXPECT_FALSE(AssetFiles::exists("missing.png"));
}

TEST_F(BaseTest, AHeaderReadTakesOnlyTheFirstBytesFromFoldersAndFromAnySource) {
    // Ignores the size argument and hands over all six bytes, so a shorter result has to come from
    // readStart cutting it.
    struct WholeFilesOnly : AssetSource {
        bool exists(const std::string& name) const override { return name == "a.png"; }
        bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                  std::size_t) const override {
            bytes.clear();
            if (!exists(name)) {
                fault = "not in the package";
                return false;
            }
            bytes = {1, 2, 3, 4, 5, 6};
            return true;
        }
    };
    AssetFolder folder;
    AssetPaths::set({folder.folder()});
    folder.writeBytes("a.png", "abcdef");
    struct Case {
        const char* name;
        std::size_t count;
        bool ok;
        std::size_t got;  // bytes read
        const char* fault;
    };
    // Asking for 24 bytes of a six-byte file is no failure: it gives the six there are.
    const Case cases[] = {
        {"a.png", 4, true, 4, ""}, {"a.png", 24, true, 6, ""}, {"b.png", 4, false, 0, "not found"}};
    // The same cases run against the folders first and then against the installed source; only the
    // fault text and the first byte differ, and those show which of the two answered.
    for (bool installed : {false, true}) {
        if (installed) AssetFiles::install(std::make_unique<WholeFilesOnly>());
        for (const Case& c : cases) {
            std::vector<std::uint8_t> bytes(9, 0);
            std::string fault;
            EXPECT_EQ(AssetFiles::readStart(c.name, bytes, fault, c.count), c.ok) << c.name << installed;
            EXPECT_EQ(bytes.size(), c.got) << c.name << installed;
            if (!c.ok) {
                EXPECT_EQ(fault, installed ? "not in the package" : c.fault) << c.name;
            } else {
                EXPECT_EQ(bytes[0], installed ? 1 : 'a') << c.name;
            }
        }
    }
    AssetFiles::install(nullptr);
}

TEST_F(BaseTest, TheFoldersListTheirOwnFilesOnceAndANewSourceOrPathChangesTheGeneration) {
    AssetFolder first;
    AssetFolder second;
    // The third folder does not exist; listing must pass over it and still succeed.
    AssetPaths::set({first.folder(), second.folder(), first.path("not-there")});
    first.writeBytes("Main play.png", "a");
    second.writeBytes("Main play.png", "b");
    second.writeBytes("only.mp3", "c");
    std::filesystem::create_directories(second.path("inner"));
    second.writeBytes("inner/deep.png", "d");
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(AssetFiles::list(names));
    // Sorted because the test relies on no particular order from the listing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Main play.png", "only.mp3"}))
        << "a name in two folders once, no folder, nothing from within one";
    // Does not override any listing call, so the list call below gets what the base class answers,
    // which is failure.
    struct NoList : AssetSource {
        bool exists(const std::string&) const override { return false; }
        bool read(const std::string&, std::vector<std::uint8_t>& bytes, std::string& fault,
                  std::size_t) const override {
            bytes.clear();
            fault = "not found";
            return false;
        }
    };

    // Collects each generation met. An insert fails for a number seen at any earlier point, so
    // every change must give a new number, even the return to the folders at the end.
    std::set<std::uint64_t> seen{AssetFiles::generation()};
    AssetPaths::set({first.folder()});
    EXPECT_TRUE(seen.insert(AssetFiles::generation()).second) << "the path set";
    AssetPaths::prepend(second.folder());
    EXPECT_TRUE(seen.insert(AssetFiles::generation()).second) << "a folder put first";
    AssetFiles::install(std::make_unique<NoList>());
    EXPECT_TRUE(seen.insert(AssetFiles::generation()).second) << "a source installed";
    EXPECT_FALSE(AssetFiles::list(names)) << "a source that cannot tell";
    std::uint64_t now = AssetFiles::generation();
    std::vector<std::uint8_t> bytes;
    std::string fault;
    AssetFiles::read("only.mp3", bytes, fault);
    EXPECT_EQ(AssetFiles::generation(), now) << "reading changes nothing";
    AssetFiles::install(nullptr);
    EXPECT_TRUE(seen.insert(AssetFiles::generation()).second) << "the folders put back";
}

TEST_F(BaseTest, AReadUnderWayKeepsItsSourceWhileAnotherIsInstalled) {
    // A source whose read waits until told, so that the main thread installs another meanwhile.
    struct Slow : AssetSource {
        // These point at the test's own locals, which lets the const read change the flags and
        // means the locals must outlive the worker.
        std::mutex* mutex;
        std::condition_variable* changed;
        bool* reading;
        bool* go;
        bool exists(const std::string&) const override { return true; }
        bool read(const std::string&, std::vector<std::uint8_t>& bytes, std::string&,
                  std::size_t) const override {
            std::unique_lock<std::mutex> lock(*mutex);
            *reading = true;
            changed->notify_all();
            // Waiting gives up the mutex, which lets the main thread see reading and later set go.
            // The condition covers both a stray wake-up and a go set early, and it reaches the
            // flag through this source's own member.
            changed->wait(lock, [this] { return *go; });
            bytes = {42};  // its own member data is still there: the source was kept alive
            return true;
        }
    };
    std::mutex mutex;
    std::condition_variable changed;
    bool reading = false, go = false;
    auto slow = std::make_unique<Slow>();
    slow->mutex = &mutex;
    slow->changed = &changed;
    slow->reading = &reading;
    slow->go = &go;
    AssetFiles::install(std::move(slow));
    std::vector<std::uint8_t> bytes;
    std::thread worker([&bytes] {
        std::string fault;
        AssetFiles::read("any.png", bytes, fault);
    });
    {
        // Holds the main thread until the worker is inside read. Otherwise the source could be
        // taken out before the read began, and the folders would answer instead.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&reading] { return reading; });
    }
    // This must return while the read is still blocked: go is set only afterwards, so an install
    // that waited for running reads would hang the test.
    AssetFiles::install(nullptr);  // the slow source is no longer installed, but still reading
    {
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    changed.notify_all();
    // The worker writes to bytes, so it has to finish before they are compared.
    worker.join();
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{42});
}

TEST_F(BaseTest, AnInstalledAssetSourceAnswersInsteadOfTheFolders) {
    struct OneFile : AssetSource {
        bool exists(const std::string& name) const override { return name == "BG.mp3"; }
        bool read(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& fault,
                  std::size_t) const override {
            if (!exists(name)) {
                fault = "not in the package";
                return false;
            }
            bytes = {7};
            return true;
        }
    };
    AssetFolder folder;
    AssetPaths::set({folder.folder()});
    folder.writeBytes("Button.mp3", "abc");
    AssetFiles::install(std::make_unique<OneFile>());
    std::vector<std::uint8_t> bytes;
    std::string fault;
    // The file is there in the folder, yet the read fails with the source's own fault: an
    // installed source is not backed up by the folders.
    EXPECT_FALSE(AssetFiles::read("Button.mp3", bytes, fault));
    EXPECT_EQ(fault, "not in the package");
    EXPECT_TRUE(AssetFiles::read("BG.mp3", bytes, fault));
    AssetFiles::install(nullptr);
    // The search path set earlier has outlasted the installed source, so the folder's file is
    // found again without setting it anew.
    EXPECT_TRUE(AssetFiles::read("Button.mp3", bytes, fault));
}
