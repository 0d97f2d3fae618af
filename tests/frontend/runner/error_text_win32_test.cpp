// The system's error texts on Windows: in the user's language, as UTF-8, without
// the line break the system ends them with.
#include "error_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <windows.h>

namespace {

// ctest runs this once more under a Japanese user language and tells it so in
// JOB_TEST_LANGUAGE.
TEST(SystemErrorText, SpeaksTheUsersLanguage)
{
    const std::string text = SystemErrorText(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text, "error 2");
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;

    const char* language = std::getenv("JOB_TEST_LANGUAGE");
    if (language != nullptr && std::string(language) == "ja") {
        ASSERT_EQ(PRIMARYLANGID(GetUserDefaultLangID()), LANG_JAPANESE);
        EXPECT_NE(text.find("ファイルが見つかりません"), std::string::npos) << text;
    }
}

} // namespace
