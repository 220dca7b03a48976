/*
 * Gates the share behind a multiplication question, then offers to save the picture or pass on the
 * link. The boxes come from the host, so control stays in share until each is answered. A chosen
 * save goes out through shell::savePicture, and the picture is written by savePicture below.
 */
#include "src/desktop/DesktopBridge.h"

#include "engine/base/Log.h"
#include "src/desktop/GrownUpQuestion.h"
#include "src/desktop/PicturesFolder.h"
#include "src/shell/Picture.h"

namespace desktop {

void DesktopBridge::share(const std::string& title, const std::string& link, const std::string& description,
                          const std::string& caption, const std::string& picture) {
    LoggingBridge::share(title, link, description, caption, picture);
    GrownUpQuestion question = makeGrownUpQuestion(host_.seed());
    std::vector<std::string> buttons;
    for (int choice : question.choices) buttons.push_back(std::to_string(choice));
    buttons.push_back("Cancel");
    // The products sit at indices 0 to 3, Cancel at 4, and a closed box gives -1, so leaving the
    // box ends the call just as a wrong product does.
    if (host_.ask(question.text(), buttons) != question.answer) return;

    int chosen = host_.ask("What would you like to do?", {"Save this picture", "Share the game", "Cancel"});
    // Cancel (2) and a closed box (-1) match neither branch, so nothing more happens.
    if (chosen == 0) {
        if (!shell::savePicture()) host_.tell("There is no picture to save here.");
    } else if (chosen == 1) {
        host_.tell("To share " + title + ", pass on this link:\n" + link);
    }
}

void DesktopBridge::savePicture(const std::vector<std::uint8_t>& png, int width, int height) {
    LoggingBridge::savePicture(png, width, height);
    std::string path, error;
    if (writePictureFile(folder_, host_.now(), png, path, error)) {
        engine::log("picture saved: %s", path.c_str());
        host_.tell("The picture was saved:\n" + path);
    } else {
        engine::log("picture not saved: %s", error.c_str());
        host_.tell("The picture could not be saved: " + error);
    }
}

}  // namespace desktop
