// The main of every widget test: one QApplication for all cases, on the offscreen platform
// unless the environment names another, with the program's MIME type installed as a package
// installs it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

namespace {

// Before the system's folders, which keep their place; without the variable they are these two.
void InstallTheMimeType() {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    const std::string system =
        dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share:/usr/share";
    setenv("XDG_DATA_DIRS", (std::string(TELVAR_TEST_SHARE) + ":" + system).c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    InstallTheMimeType();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
