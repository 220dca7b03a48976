// What the make-up room keeps on the device: the pictures a child can bring up with one tap from
// what the room shows, and no more. A cosmetic's colour layers and its tool show only after its
// list is shown, a colour picked and the face touched, so they are kept while its list is shown
// (a pick, then the touch, is all that is left) and while a colour of it is picked or its tool is
// in the finger; otherwise they leave the device while hidden or parked (a shown layer, painted
// on the face, is drawn and stays). The category bar, the lists and their panel are always one
// tap away and stay. Keeping them one tap ahead means that the loader's workers decode them
// while the child's finger travels, so that no tap's frame waits for a picture.

#include "src/screens/MakeUp_View.h"

void MakeUp_View::keepWhatOneTapReaches() {
    for (const PaintTool& t : paintTools()) {
        bool reachable = shownCategory_ == t.category || *t.chosen || *t.active;
        for (int n = 1; n <= kColourCount; ++n) (*t.layers)[n]->setAsleepPicturesKept(reachable);
        t.tool->setAsleepPicturesKept(reachable);
    }
}
