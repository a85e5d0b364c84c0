// What the library relies on of the kernel. The Windows build checks these expectations, and with them the
// Linux layer.

#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/rpc.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using Wide = std::basic_string<WideChar>;

// Owns the handle of one CreateFileW call and closes it on destruction, so a temporary Handle can
// try an open and has let go of the file by the next statement.
class Handle {
 public:
  Handle(const Wide& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING)
      : handle_(
            CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Handle() {
    if (isOpen()) CloseHandle(handle_);
  }
  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

TEST(KernelFiles, OnlySharingReadersGetAlong) {
  const TempFolder folder;
  const TestPath path = folder.file("shared");
  path.write("data");
  const struct {
    DWORD access, share;
  } modes[] = {{GENERIC_READ, FILE_SHARE_READ}, {GENERIC_READ, 0}, {GENERIC_READ | GENERIC_WRITE, 0}};

  for (const auto& held : modes) {
    const Handle first(path.wide, held.access, held.share);
    ASSERT_TRUE(first.isOpen());
    for (const auto& wanted : modes) {
      const Handle second(path.wide, wanted.access, wanted.share);
      EXPECT_TRUE(second.isOpen() || GetLastError() == ERROR_SHARING_VIOLATION);
      // Both sides must allow sharing, so of the nine pairs only the first mode against itself
      // opens. Even a plain reader is refused while another reader holds the file with share 0.
      EXPECT_EQ(second.isOpen(), held.share != 0 && wanted.share != 0);
    }
  }
}

TEST(KernelFiles, AnOpenFileCannotBeDestroyed) {
  const TempFolder folder;
  const TestPath path = folder.file("open");
  const TestPath other = folder.file("other");
  path.write("precious");
  other.write("other");
  {
    // The reader shares reading only, which bars deleting, truncating, replacing and renaming.
    // CREATE_ALWAYS would empty the file, so the refusal has to come before the truncation; the
    // read further down shows the content intact.
    const Handle reader(path.wide, GENERIC_READ, FILE_SHARE_READ);
    EXPECT_FALSE(DeleteFileW(path.wide.c_str()));
    EXPECT_FALSE(Handle(path.wide, GENERIC_WRITE, 0, CREATE_ALWAYS).isOpen());
    EXPECT_FALSE(MoveFileExW(other.wide.c_str(), path.wide.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(MoveFileExW(path.wide.c_str(), other.wide.c_str(), MOVEFILE_REPLACE_EXISTING));
  }
  // Nothing holds the file any more; now the missing replace flag and CREATE_NEW are what protect
  // an existing target.
  EXPECT_FALSE(MoveFileExW(other.wide.c_str(), path.wide.c_str(), 0));
  EXPECT_FALSE(Handle(path.wide, GENERIC_WRITE, 0, CREATE_NEW).isOpen());
  EXPECT_EQ(path.read(), "precious");

  EXPECT_TRUE(MoveFileExW(other.wide.c_str(), path.wide.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(path.read(), "other");
  EXPECT_FALSE(DeleteFileW(other.wide.c_str()));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
}

TEST(KernelFiles, PathsTakeBackslashesAndAnyScriptButNoFolder) {
  const TempFolder folder;
  const Wide here = folder.file(".").wide;
  const Wide name = WIDE("r\u00F6r \u0416");
  // Created through a backslash and deleted through a slash, so both spellings must lead to the
  // same file.
  EXPECT_TRUE(Handle(here + WIDE("\\") + name, GENERIC_WRITE, 0, CREATE_ALWAYS).isOpen());
  EXPECT_TRUE(DeleteFileW((here + WIDE("/") + name).c_str()));

  EXPECT_FALSE(Handle(here, GENERIC_READ, FILE_SHARE_READ).isOpen());
  EXPECT_FALSE(Handle(Wide(5000, 'x'), GENERIC_WRITE, 0, CREATE_ALWAYS).isOpen());
}

// The first call has no buffer and just returns the length; the second fills a string of that
// size. Passing the byte count instead of -1 lets zero bytes through and adds no terminator to the
// result.
Wide decode(UINT codePage, std::string_view bytes) {
  const int length = static_cast<int>(bytes.size());
  Wide text(MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0), 0);
  MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), static_cast<int>(text.size()));
  return text;
}

std::string encode(UINT codePage, const Wide& text) {
  const int length = static_cast<int>(text.size());
  std::string bytes(WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr), 0);
  WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                      nullptr);
  return bytes;
}

TEST(KernelCodePages, ConvertBothWays) {
  // The CP_ACP rows expect a Western system page: 80 is the euro sign, and 81, which has no
  // character there, comes out as U+0081. In the UTF-8 row seven bytes become three units, since
  // U+1F600 takes a surrogate pair.
  const struct {
    UINT codePage;
    std::string bytes;
    Wide text;
  } cases[] = {{CP_ACP, "\xC4\xFF", WIDE("\u00C4\u00FF")},
               {CP_ACP, "a\x80\x81", WIDE("a\u20AC\x81")},
               {1250, "\xB3", WIDE("\u0142")},
               {1251, "\xC6", WIDE("\u0416")},
               {1253, "\xD9", WIDE("\u03A9")},
               {1254, "\xF0", WIDE("\u011F")},
               {1255, "\xE0", WIDE("\u05D0")},
               {1256, "\xC7", WIDE("\u0627")},
               {1257, "\xE2", WIDE("\u0101")},
               {874, "\xA1", WIDE("\u0E01")},
               {936, "\xD6\xD0", WIDE("\u4E2D")},
               {949, "\xB0\xA1", WIDE("\uAC00")},
               {950, "\xA4\xA4", WIDE("\u4E2D")},
               {28591, "\x80\xE4", WIDE("\x80\u00E4")},
               {CP_UTF8, "\xE2\x82\xAC\xF0\x9F\x98\x80", WIDE("\u20AC\U0001F600")}};
  for (const auto& [codePage, bytes, text] : cases) {
    // The three added bytes must stay as they are on each page, even straight after a double-byte
    // pair such as D6 D0 on page 936.
    EXPECT_EQ(decode(codePage, bytes + "\x1A\x7F\\"), text + WIDE("\x1A\x7F\\")) << codePage;
    EXPECT_EQ(encode(codePage, text + WIDE("\x1A\x7F\\")), bytes + "\x1A\x7F\\") << codePage;
  }
}

// Model files rely on this: a text of unknown origin is taken for the first page that gives it back.
TEST(KernelCodePages, EveryByteSurvivesTheSystemPage) {
  std::string bytes;
  // Byte 0 comes first, so a conversion that stopped at a terminator would lose the whole text.
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  EXPECT_EQ(encode(CP_ACP, decode(CP_ACP, bytes)), bytes);
}

TEST(KernelCodePages, ReplaceWhatHasNoCounterpart) {
  EXPECT_EQ(decode(CP_UTF8, "a\xFFz"), WIDE("a\uFFFDz"));
  EXPECT_EQ(encode(CP_UTF8, Wide(1, 0xD800)), "\xEF\xBF\xBD");
  // U+0101 falls back to the plain letter a. The others have no such substitute: one question mark
  // each for U+0416 and U+2260, two for the surrogate pair of U+1F600.
  EXPECT_EQ(encode(1252, WIDE("\u0101\u0416\u2260\U0001F600")), "a" + std::string(4, '?'));
}

TEST(KernelCodePages, FailForAnUnknownPageOrASmallBuffer) {
  WideChar out[3];
  EXPECT_EQ(MultiByteToWideChar(4711, 0, "ab", -1, out, 3), 0);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", -1, out, 3), 3);
  // With -1 the terminator counts too: "ab" needs 3 units and just fits, while either of these
  // needs 4.
  for (const char* tooLong : {"abc", "\x80\x80\x80"}) {
    EXPECT_EQ(MultiByteToWideChar(1252, 0, tooLong, -1, out, 3), 0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  }
}

TEST(KernelCollation, OrdersLikeADictionaryAndMapsCase) {
  const auto compare = [](const WideChar* a, const WideChar* b) {
    return CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a, -1, b, -1);
  };
  // Digits compare one by one, so 10 precedes 9. An accent counts only when the letters tie, which
  // puts U+00C4 after a but before ab.
  const WideChar* const ascending[] = {WIDE(""),  WIDE("_"),      WIDE("10"), WIDE("9"),
                                       WIDE("a"), WIDE("\u00C4"), WIDE("ab"), WIDE("B")};
  for (size_t i = 1; i < std::size(ascending); ++i)
    EXPECT_EQ(compare(ascending[i - 1], ascending[i]), CSTR_LESS_THAN) << i;
  EXPECT_EQ(compare(WIDE("R\u00D6R"), WIDE("r\u00F6r")), CSTR_EQUAL);

  // Sharp s and the micro sign must survive the upper-casing unchanged. Lowering just two units
  // then leaves U+0416 in upper case.
  Wide text = WIDE("a\u00E4\u0436\u00DF\u00B5");
  CharUpperBuffW(text.data(), 5);
  EXPECT_EQ(text, WIDE("A\u00C4\u0416\u00DF\u00B5"));
  CharLowerBuffW(text.data(), 2);
  EXPECT_EQ(text, WIDE("a\u00E4\u0416\u00DF\u00B5"));
}

TEST(KernelMemory, GlobalBlocksKnowTheirSizeAndCountLocks) {
  HGLOBAL block = GlobalAlloc(GHND, 24);
  EXPECT_EQ(GlobalSize(block), 24u);
  EXPECT_EQ(static_cast<char*>(GlobalLock(block))[23], 0);
  GlobalLock(block);
  // Two locks are held: the first unlock leaves one and returns true, the second reaches zero and
  // returns false, which here is no failure.
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(KernelProcess, EnvironmentModulesAndClock) {
  const WideChar* name = WIDE("TERVANE_TEST_VARIABLE");
  WideChar value[4];
  ASSERT_TRUE(SetEnvironmentVariableW(name, WIDE("r\u00F6r")));
  // The value has 3 units. Too small a buffer yields the size needed with the terminator, 4; a
  // sufficient one yields the length without it, 3.
  EXPECT_EQ(GetEnvironmentVariableW(name, value, 3), 4u);
  EXPECT_EQ(GetEnvironmentVariableW(name, value, 4), 3u);
  EXPECT_EQ(Wide(value), WIDE("r\u00F6r"));
  ASSERT_TRUE(SetEnvironmentVariableW(name, nullptr));
  EXPECT_EQ(GetEnvironmentVariableW(name, value, 4), 0u);

  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
  EXPECT_NE(LoadLibraryW(WIDE("OPENGL32.DLL")), nullptr);
  EXPECT_EQ(LoadLibraryW(WIDE("absent.dll")), nullptr);

  const DWORD before = GetTickCount();
  Sleep(50);
  // The tick count moves in steps of some 10 to 16 ms, so the 50 ms sleep is checked with a wide
  // margin.
  EXPECT_GE(GetTickCount() - before, 20u);
}

TEST(Rpc, UuidTextMatchesTheFields) {
  unsigned char given[] = "6B29FC40-CA47-1067-B31D-00DD010662DA";
  const UUID expected = {0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
  UUID uuid;
  ASSERT_EQ(UuidFromStringA(given, &uuid), RPC_S_OK);
  EXPECT_EQ(std::memcmp(&uuid, &expected, sizeof uuid), 0);

  // The runtime allocates this text, so RpcStringFreeA has to release it.
  RPC_CSTR text = nullptr;
  ASSERT_EQ(UuidToStringA(&uuid, &text), RPC_S_OK);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "6b29fc40-ca47-1067-b31d-00dd010662da");
  RpcStringFreeA(&text);

  given[3] = 'x';
  EXPECT_EQ(UuidFromStringA(given, &uuid), RPC_S_INVALID_STRING_UUID);
  ASSERT_EQ(CoCreateGuid(&uuid), 0);
  EXPECT_EQ(uuid.Data3 >> 12, 4) << "the version of random identifiers";
}

}  // namespace
}  // namespace tervane::test
