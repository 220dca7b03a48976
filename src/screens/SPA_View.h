#pragma once
// The spa: a close-up of the chosen girl's dirty face and, on the left, a tool panel of five pages.
// Pages 0 to 2 hold a face mask each (brush, shower, towel), page 3 the orange slices, the pimple
// remover and the tweezers, page 4 the steamer, the dark-circle tool and the nose strip. A tool is
// picked up from its icon, dragged over the face, and put away when the finger lifts.
//
// Masks are brushed on through `maskCanvas`, a render texture holding an opaque copy of the room
// and the face: each brush stamp clears the canvas's alpha under `eraserBrush`, so the mask layer
// below shows through. Nothing of the spa outlives the screen.
//
// Every pointer member is non-owning: the screen layer's children own what they point to. Points
// are screen points unless a comment says design points (placed at X * sx, Y * sy).
//
// Files: SPA_View.cpp (creation), SPA_ViewSelection.cpp (touch down: pages and pick-up),
// SPA_ViewTreatments.cpp (the mask cycle and the lift), SPA_ViewFaceTools.cpp (pages 3 and 4).

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "src/shell/ActivityScreen.h"
#include "src/shell/PaintStroke.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
}  // namespace engine

class SPA_View : public shell::ActivityScreen {
  public:
    static constexpr const char* kScreenName = "SPA_View";  // as its asset groups know it

    static engine::Scene* createScene();  // a new scene holding one new spa
    static SPA_View* create();            // autoreleased; null if the layer cannot start

    bool init() override;                                  // the creation step; false only if the layer fails
    bool onTouchBegan(engine::Touch* touch) override;      // glance, overlay, pages, pick-up; always true
    void onTouchMoved(engine::Touch* touch) override;      // the held tool's move, then the position log
    void onTouchEnded(engine::Touch* touch) override;      // eye balls home, the tool put away
    void onTouchCancelled(engine::Touch* touch) override;  // silences the loop; the tool stays in hand
    void onExit() override;                                // a treatment loop still on is stopped

    // The canvas: reset makes it an opaque copy of the room and the face (at creation in parts, one
    // a frame, done before it first shows; later redrawing only the box the eraser went over since
    // the last reset, and nothing if it went nowhere); a stamp clears its alpha under the eraser at each of
    // `eraserStamps` in one draw (where the eraser stands, if none).
    void clearTexture();
    void drawTexture();
    // One wash of the shower: wets the drops under it, washes the first shown mask, uncovers pimples.
    void Water_Shawer_Method();

    // The number a tool has while it is held (`activeTool`), in threes per mask.
    // clang-format off
    enum Tool {
        kNoTool = 0,
        kOrangeBrush = 1, kOrangeShower, kOrangeTowel,
        kPinkBrush, kPinkShower, kPinkTowel,
        kPurpleBrush, kPurpleShower, kPurpleTowel,
        kSlice, kRemover, kTweezers, kSteamer, kDarkCircleTool, kNoseStrip,
    };
    // clang-format on
    static constexpr int kPageCount = 5;
    static constexpr int kDropCount = 7;
    static constexpr int kPimpleCount = 10;
    static constexpr int kHairCount = 5;

    // --- the room and the face ---
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* openEyesSprite = nullptr;
    engine::Sprite* eyeBallsSprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* faceDirtSprite = nullptr;
    engine::Sprite* lashesSprite = nullptr;
    engine::Sprite* closedEyesSprite = nullptr;
    engine::Sprite* browsSprite = nullptr;
    engine::Sprite* headTowelSprite = nullptr;
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* noseDirtSprite = nullptr;
    engine::Sprite* darkCirclesSprite = nullptr;

    // --- the masks and the canvas over them ---
    engine::Sprite* orangeMask = nullptr;
    engine::Sprite* pinkMask = nullptr;
    engine::Sprite* purpleMask = nullptr;
    engine::RenderTexture* maskCanvas = nullptr;  // visible size, z 3
    engine::Sprite* eraserBrush = nullptr;        // the stamp: blend zero/zero, 2x design scale

    // --- face marks, numbered from 1 as the game numbers them (index 0 unused) ---
    std::array<engine::Sprite*, kDropCount + 1> drops{};
    std::array<engine::Sprite*, kPimpleCount + 1> pimples{};
    std::array<engine::Sprite*, kHairCount + 1> hairsUp{};
    std::array<engine::Sprite*, kHairCount + 1> hairsDown{};

    // --- the panel ---
    engine::Sprite* toolPanelSprite = nullptr;
    engine::Sprite* nextArrow = nullptr;  // live only at opacity 255; 250 is disabled
    engine::Sprite* prevArrow = nullptr;
    engine::Sprite* orangeLabel = nullptr;
    engine::Sprite* orangeBrushIcon = nullptr;
    engine::Sprite* orangeShowerIcon = nullptr;
    engine::Sprite* orangeTowelIcon = nullptr;
    engine::Sprite* pinkLabel = nullptr;
    engine::Sprite* pinkBrushIcon = nullptr;
    engine::Sprite* pinkShowerIcon = nullptr;
    engine::Sprite* pinkTowelIcon = nullptr;
    engine::Sprite* purpleLabel = nullptr;
    engine::Sprite* purpleBrushIcon = nullptr;
    engine::Sprite* purpleShowerIcon = nullptr;
    engine::Sprite* purpleTowelIcon = nullptr;
    engine::Sprite* sliceIconLeft = nullptr;
    engine::Sprite* sliceIconRight = nullptr;
    engine::Sprite* trayIcon = nullptr;
    engine::Sprite* removerIcon = nullptr;
    engine::Sprite* tweezersIcon = nullptr;
    engine::Sprite* steamerIcon = nullptr;
    engine::Sprite* darkCircleIcon = nullptr;
    engine::Sprite* noseStripIcon = nullptr;

    // --- the held tools (parked far away while not held) ---
    engine::Sprite* orangeBrushHeld = nullptr;
    engine::Sprite* orangeShowerHeld = nullptr;
    engine::Sprite* orangeTowelHeld = nullptr;
    engine::Sprite* pinkBrushHeld = nullptr;
    engine::Sprite* pinkShowerHeld = nullptr;
    engine::Sprite* pinkTowelHeld = nullptr;
    engine::Sprite* purpleBrushHeld = nullptr;
    engine::Sprite* purpleShowerHeld = nullptr;
    engine::Sprite* purpleTowelHeld = nullptr;
    engine::Sprite* sliceLeft = nullptr;
    engine::Sprite* sliceRight = nullptr;
    engine::Sprite* removerHeld = nullptr;
    engine::Sprite* tweezersHeld = nullptr;
    engine::Sprite* steamerHeld = nullptr;
    engine::Sprite* darkCircleHeld = nullptr;
    engine::Sprite* noseStripHeld = nullptr;
    engine::Sprite* noseStripApplied = nullptr;  // the strip as it lies on the nose

    // --- invisible hit spots and sensors (only their rectangles matter) ---
    engine::Sprite* sliceSpotLeft = nullptr;
    engine::Sprite* sliceSpotRight = nullptr;
    engine::Sprite* eyeSpotLeft = nullptr;
    engine::Sprite* eyeSpotRight = nullptr;
    engine::Sprite* noseSpot = nullptr;
    engine::Sprite* toolSensor = nullptr;  // tip of the remover and the tweezers
    engine::Sprite* wetSensor = nullptr;   // head of the shower and the towel

    // --- particles, out of sight until a shower or the steamer is dragged ---
    engine::ParticleSystem* waterSpray = nullptr;
    engine::ParticleSystem* steamPuff = nullptr;

    // --- state ---
    int activeTool = kNoTool;
    int panelPage = 0;
    bool sliceLeftHeld = false;  // picked up and not yet laid on its eye
    bool sliceRightHeld = false;
    bool pimplesCleared = false;             // all ten popped in one move: they never come back
    bool noseStripDone = false;              // laid once: cannot be picked up again
    bool scrubSoundOn = false;               // the brush loop was started during this drag
    bool showerSoundOn = false;              // the shower loop was started during this drag
    bool towelSoundArmed = true;             // the towel loop may still start during this drag
    std::vector<engine::Vec2> eraserStamps;  // the canvas stamp centres of the last brush move

  protected:
    engine::Scene* createRefreshScene() override;

  private:
    // Creation, in the order the screen is built.
    void buildRoomAndFace();
    void buildPanelPages();
    void buildFaceMarks();
    void buildSpotsAndSensors();
    void buildParticles();
    void buildCanvas();
    // What the canvas holds a copy of, in drawing order: the room and the face.
    std::array<engine::Node*, 2> canvasCopies() const { return {backgroundSprite, faceSprite}; }

    // Touch down.
    void nudgeEyeBalls(engine::Vec2 touch);
    bool turnPages(engine::Vec2 touch);
    void turnPage(int toPage);
    void pickUpTool(engine::Vec2 touch);

    // Moves, by tool.
    void moveBrush(int tool, const engine::Touch& moved);  // moved: the finger, for its own stroke
    void moveShower(int tool, engine::Vec2 touch);
    void moveTowel(int tool, engine::Vec2 touch);
    void moveSlices(engine::Vec2 touch);
    void moveRemover(engine::Vec2 touch);
    void moveTweezers(engine::Vec2 touch);
    void moveSteamer(engine::Vec2 touch);
    void moveDarkCircleTool(engine::Vec2 touch);
    void moveNoseStrip(engine::Vec2 touch);
    engine::Sprite* maskOf(int tool) const;  // the mask of a brush, shower or towel (1 to 9)
    engine::Sprite* heldOf(int tool) const;  // the held picture of a panel tool (not the slices)
    void putToolAway();                      // the lift: the held tool back to the panel, all effects stopped
    void returnToolToPanel();                // its icon shown again, its held picture parked; activeTool 0

    // Small helpers in the screen's own words.
    void show(engine::Node* node) const;  // design scale
    void hide(engine::Node* node) const;  // scale 0: a point that still overlaps
    void park(engine::Node* node) const;  // to the design point (10000, 10000)
    void showAllPimples() const;          // unless pimplesCleared
    static bool overlap(const engine::Node* a, const engine::Node* b);
    void layOnEye(engine::Sprite* slice, engine::Vec2 landing, engine::Vec2 fallTarget);
    void pinch() const;

    shell::PaintStroke brushStroke;  // gap-free stamps along the brush's path
};
