/*
 * Puts the byte buffer, the stream and the HTTP buffer through edits, allocation failures and
 * files, and compares what they hold with plain strings. The helpers at the top turn a string into
 * a container and back by length, so zero bytes count like others. Many calls take the container's
 * own bytes as their source, because growing may move the block that is being read. The file tests
 * pass one content from container to container, so later steps depend on what earlier ones wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tervane/foundation/byte_buffer.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/http_buffer.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/temp_folder.h"

namespace tervane::test {
namespace {

using namespace std::literals;

constexpr int kStreamBlock = 8192;

// The same size and seed give the same bytes again. The seed is raised by one because this
// generator turns a seed of 0 into 1, which would make seeds 0 and 1 equal.
std::string noise(size_t size, unsigned seed = 0) {
  std::minstd_rand random(seed + 1);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() >> 8);
  return bytes;
}

std::string contentOf(const CByteBuffer& buffer) { return {buffer.data(), buffer.data() + buffer.dataLen()}; }
std::string contentOf(const CZiBuf& buffer) { return {buffer.sz(), buffer.sz() + buffer.dataLen()}; }

// Takes a copy, so the caller's cursor stays where it is. The read asks for one byte more than the
// stream reports: surplus bytes would show up, and an empty stream gives 0, where a request for 0
// bytes would give -1 and break the resize.
std::string contentOf(CByteStream stream) {
  std::string bytes(stream.dataLen() + 1, '\0');
  stream.setCurPos(0);
  bytes.resize(stream.read(bytes.data(), static_cast<int32_t>(bytes.size())));
  return bytes;
}

CByteBuffer bufferOf(std::string_view bytes) {
  CByteBuffer buffer;
  buffer.set(bytes.data(), static_cast<int32_t>(bytes.size()));
  return buffer;
}

CZiBuf httpBufferOf(std::string_view bytes) {
  CZiBuf buffer;
  buffer.append(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
  return buffer;
}

CByteStream streamOf(std::string_view bytes) {
  CByteStream stream;
  stream.write(bytes.data(), static_cast<int32_t>(bytes.size()));
  return stream;
}

TEST(ByteBuffer, ShowsExactCapacitiesAndTakesItsOwnBytes) {
  CByteBuffer buffer = bufferOf("abcd");
  // Both sources lie inside the buffer itself: "abcd" and its bytes 1 to 3 make "abcdbcd", and
  // five bytes of that from index 2 are "cdbcd".
  buffer.append(buffer.dataAt(1), 3);
  buffer.set(buffer.dataAt(2), 5);
  EXPECT_EQ(contentOf(buffer), "cdbcd");

  buffer.reAlloc(2, true);
  buffer.reAlloc(100, true);
  // A length above the capacity is cut to it, here from 1000 to 100.
  buffer.setDataLen(1000);
  EXPECT_EQ(contentOf(buffer), "cd" + std::string(98, '\0'));
  buffer.setDataLen(3);
  EXPECT_EQ(buffer.dataAt(3), nullptr);
  buffer.append("e", 1);
  // The append sets the reported capacity to the new length, 3 + 1, although 100 was reserved
  // before.
  EXPECT_EQ(buffer.allocLen(), 4);

  // The bytes that the append has cut off are still in the real block.
  buffer.data()[3] = 'x';
  buffer.reAlloc(6, true);
  buffer.setDataLen(6);
  EXPECT_EQ(contentOf(buffer), "cd\0x\0\0"s);

  buffer.setItemSize(4);
  CByteBuffer assigned;
  assigned = buffer;
  // Six bytes hold one whole item of four. Assignment takes over the item size, while the copy
  // constructor goes back to items of one byte.
  EXPECT_EQ(assigned.nItems(), 1);
  EXPECT_EQ(CByteBuffer(buffer).nItems(), 6);
  EXPECT_TRUE(assigned.copyFrom(assigned) && assigned.isEqualTo(buffer));
  buffer.alloc(10, false);
  EXPECT_TRUE(buffer.isEqualTo({}) && !buffer.isEqualTo(assigned));
}

// Each operation needs memory, even shrinking and copying from itself. On failure block, capacity
// and length must go together, so that no length is left without bytes behind it.
TEST(ByteBuffer, IsEmptiedWhenMemoryRunsOut) {
  using Operation = bool (*)(CByteBuffer&);
  const Operation operations[] = {
      [](CByteBuffer& b) { return b.alloc(9, true) != nullptr; },
      [](CByteBuffer& b) { return b.reAlloc(1, true) != nullptr; },
      [](CByteBuffer& b) { return b.reAlloc(99, true) != nullptr; },
      [](CByteBuffer& b) { return b.append("x", 1) != nullptr; },
      [](CByteBuffer& b) { return b.copyFrom(b); },
      [](CByteBuffer& b) { return b.readHex("00"); },
  };
  for (const Operation operation : operations) {
    CByteBuffer buffer = bufferOf("abc");
    // The temporary lives until the end of this full expression, so memory is short during the
    // operation only and back when the result is checked.
    const bool succeeded = (AllocationFailure(), operation(buffer));
    EXPECT_FALSE(succeeded || buffer.data() || buffer.allocLen() || buffer.dataLen());
  }
  CByteBuffer buffer = bufferOf("abc");
  // 3 + 2147483647 does not fit into 32 bits, so the append must give up before it reads from a
  // source of two bytes.
  EXPECT_EQ(buffer.append("x", INT32_MAX), nullptr);
}

TEST(ByteBuffer, ReadsOnlyHexadecimalDigits) {
  CByteBuffer buffer = bufferOf("\x00\xAB\x5F"sv);
  CChBuffer text;
  EXPECT_TRUE(buffer.writeHex(text));
  EXPECT_STREQ(text.text(), "00AB5F");

  // A last digit without a partner becomes a byte of its own: "ABC" gives AB and 0C. Empty and
  // null texts succeed with no bytes.
  const std::pair<const char*, std::string> good[] = {
      {"00ab5F", "\x00\xAB\x5F"s}, {"ABC", "\xAB\x0C"}, {"", ""}, {nullptr, ""}};
  for (const auto& [digits, bytes] : good) {
    EXPECT_TRUE(buffer.readHex(digits));
    EXPECT_EQ(contentOf(buffer), bytes);
  }
  for (const char* bad : {"zz", "1G", "AB CD", "-1", "+1", "0x", "AB\xE4"}) {
    buffer = bufferOf("old");
    EXPECT_FALSE(buffer.readHex(bad) || buffer.data()) << bad;
  }
}

TEST(Base64, MatchesTheStandardVectors) {
  const std::pair<std::string, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"\xFB\xFF\xBF\0"s, "+/+/AA=="}};
  CChBuffer text;
  for (const auto& [bytes, encoded] : vectors) {
    EXPECT_TRUE(bufferOf(bytes).writeBase64(text));
    EXPECT_STREQ(text.text(), encoded);
    // Source and target are one buffer, so the longer text must not overwrite bytes that are still
    // to be encoded.
    CZiBuf inPlace = httpBufferOf(bytes);
    EXPECT_EQ(inPlace.toBase64(inPlace), Zinet::kOk);
    EXPECT_STREQ(inPlace.sz(), encoded);
  }
}

TEST(ByteStream, BehavesLikeAStringWithACursorAroundBlockEdges) {
  std::mt19937 random(2);
  CByteStream stream;
  std::string model;
  size_t cursor = 0;
  const auto write = [&](const std::string& bytes) {
    model.replace(cursor, bytes.size(), bytes);
    cursor += bytes.size();
  };
  for (unsigned round = 0; round < 1000; ++round) {
    // A multiple of 4096 up to 16384, less one, exact or plus one: 2 * 4096 + 0 - 1 = 8191 stops
    // just short of a block edge. Sizes of -1 and 0 occur too.
    const int size = static_cast<int>(random() % 5 * (kStreamBlock / 2) + random() % 3) - 1;
    const unsigned operation = random() % 10;
    if (operation < 3) {
      const std::string bytes = noise(std::max(size, 0), round);
      ASSERT_TRUE(stream.write(bytes.data(), size));
      write(bytes);
    } else if (operation < 5) {
      std::string bytes(std::max(size, 0), '\0');
      const std::string expected = model.substr(cursor, bytes.size());
      ASSERT_EQ(stream.read(bytes.data(), size), size < 1 ? -1 : std::ssize(expected));
      ASSERT_TRUE(bytes.starts_with(expected));
      cursor += expected.size();
    } else if (operation < 8) {
      ASSERT_EQ(stream.setCurPos(size), size <= 0 || !model.empty());
      // Converted to size_t, -1 is huge, so the minimum is the end of the model: the stream takes
      // -1 as a jump to its end. Larger positions stop there too, but a positive one on an empty
      // stream reports failure.
      cursor = std::min<size_t>(size, model.size());
    } else if (operation == 8) {
      const CByteStream copy = stream;
      stream = round % 2 == 0 ? copy : stream;
    } else if (model.size() < 3 * kStreamBlock) {
      ASSERT_TRUE(stream.appendFrom(stream));
      // The stream writes its whole content at its cursor: "abcd" with the cursor at 2 becomes
      // "ababcd". The model is copied first, because the lambda changes the string it would be
      // reading from.
      write(std::string(model));
    } else {
      stream.reset();
      model.clear();
      cursor = 0;
    }
    ASSERT_EQ(stream.curPos(), static_cast<int32_t>(cursor)) << "round " << round;
    ASSERT_TRUE(contentOf(stream) == model) << "round " << round;
  }
}

TEST(ByteStream, FormatsUpToEightHundredCharacters) {
  CByteStream stream;
  EXPECT_TRUE(stream.writeFmt("%s=%.2f;%ld", "d", 1.5, -7) && stream.writeTxt("%"));
  EXPECT_FALSE(stream.writeFmt("%801d", 1) || stream.writeFmt("%*d", INT32_MAX, 1) ||
               stream.writeFmt("%s", "") || stream.writeFmt(nullptr) || stream.writeTxt(""));
  // The ten characters so far and these 800 fit into the first block, so the call needs no new
  // one, and the formatting may not allocate either.
  const bool writtenWithoutMemory = (AllocationFailure(), stream.writeFmt("%800d", 1));
  EXPECT_TRUE(writtenWithoutMemory);
  EXPECT_EQ(contentOf(stream), "d=1.50;-7%" + std::string(799, ' ') + "1");
}

TEST(ByteStream, NeverLosesBytesSilentlyWhenMemoryRunsOut) {
  const std::string bytes = noise(2 * kStreamBlock - 2);
  const CByteStream original = streamOf(bytes);
  CByteStream stream = original;
  // 16382 bytes leave two free places in the second block. "12" goes in there, the rest needs a
  // new block and fails, and the next text goes on behind "12".
  const bool formatted = (AllocationFailure(), stream.writeFmt("%d", 12345));
  EXPECT_FALSE(formatted);
  EXPECT_TRUE(stream.writeTxt("!"));
  EXPECT_TRUE(contentOf(stream) == bytes + "12!");

  failEachAllocation([&] { return stream.copyFrom(original); },
                     [&](bool copied, bool failed) {
                       EXPECT_EQ(copied, !failed);
                       EXPECT_TRUE(contentOf(stream) == (failed ? "" : bytes));
                     });

  const TempFolder folder;
  const TestPath path = folder.file("full-blocks");
  stream.writeTxt("..");
  failEachAllocation(
      [&] { return stream.writeToFile(path.wide.c_str()); },
      [&](bool written, bool failed) { EXPECT_TRUE(written ? path.read() == bytes + ".." : failed); });
  // The stream still holds the same bytes as the file, so a failed read has to remove them, or the
  // comparison would be true.
  failEachAllocation([&] { return stream.readFromFile(path.wide.c_str()); },
                     [&](bool read, bool) { EXPECT_EQ(read, contentOf(stream) == bytes + ".."); });
}

TEST(HttpBuffer, StaysTerminatedAndShowsItsCapacity) {
  CZiBuf buffer;
  EXPECT_STREQ(buffer.sz(), "");
  buffer.appendCh('a');
  EXPECT_EQ(buffer.setDataLen(10), Zinet::kOutOfRange);
  EXPECT_EQ(buffer.setDataLen(9), Zinet::kOk);
  EXPECT_EQ(contentOf(buffer), "a" + std::string(8, '\0'));

  buffer.setDataLen(1);
  buffer.appendCh('b');
  for (int i = 0; i < 3; ++i) buffer.appendSz(buffer.sz());
  EXPECT_STREQ(buffer.sz(), "abababababababab");
  // Lowering the length writes no terminator and preAlloc keeps the bytes behind it, so sz() still
  // shows all 16. The next append writes at index 3 and ends the text there.
  buffer.setDataLen(3);
  buffer.preAlloc(100);
  EXPECT_STREQ(buffer.sz(), "abababababababab");
  buffer.appendSz("!");
  EXPECT_STREQ(buffer.sz(), "aba!");

  buffer.setPos(2);
  const Zinet::retValue result = (AllocationFailure(), buffer.preAlloc(1000));
  EXPECT_EQ(result, Zinet::kOutOfMemory);
  EXPECT_FALSE(buffer.buf() || buffer.dataLen() || buffer.pos());
}

TEST(HttpBuffer, SplitsAtSeparatorsAndZeros) {
  CZiBuf buffer = httpBufferOf("a;;bc\0d"sv);
  CZiBuf item;
  // A separator or a zero byte ends an item, so two semicolons in a row enclose an empty one.
  // Reading may move the position to 7, the length, but setPos refuses it.
  std::string items;
  while (buffer.getNextItem(';', item)) items += '<' + contentOf(item) + '>';
  EXPECT_EQ(items, "<a><><bc><d>");
  EXPECT_EQ(item.dataLen(), 0);
  EXPECT_EQ(buffer.pos(), 7);
  EXPECT_EQ(buffer.setPos(7), Zinet::kOutOfRange);

  // Assignment takes over the position, so item goes on at index 3, while the copy constructor
  // starts at 0.
  buffer.setPos(3);
  item = buffer;
  EXPECT_EQ(CZiBuf(buffer).pos(), 0);
  EXPECT_TRUE(item.getNextItem(';', item));
  EXPECT_STREQ(item.sz(), "bc");
}

TEST(ByteFiles, PassThroughEveryContainer) {
  const TempFolder folder;
  const TestPath file = folder.file("data.bin");
  const WideChar* path = file.wide.c_str();
  const std::string bytes = noise(3 * kStreamBlock + 5);
  file.write(bytes + "a longer file");

  CByteBuffer buffer = bufferOf(bytes);
  CByteStream stream = streamOf("old");
  CZiBuf httpBuffer = httpBufferOf("old");
  EXPECT_TRUE(buffer.writeFile(path) && stream.readFromFile(path) && stream.curPos() == 0);
  stream.setCurPos(7);
  EXPECT_TRUE(stream.writeToFile(path) && stream.curPos() == 0);
  EXPECT_EQ(httpBuffer.readFromFile(path), Zinet::kOk);
  file.write("replace me");
  folder.file("data.bin_tmp").write("left over");
  EXPECT_EQ(httpBuffer.writeToFile(path), Zinet::kOk);
  EXPECT_TRUE(buffer.readFile(path) && contentOf(buffer) == bytes && file.read() == bytes);
  EXPECT_EQ(buffer.allocLen(), buffer.dataLen() + 10);
  EXPECT_FALSE(folder.file("data.bin_tmp").exists());
}

TEST(ByteFiles, EmptyContentAndBadPaths) {
  const TempFolder folder;
  const TestPath file = folder.file("data.bin");
  const WideChar* path = file.wide.c_str();
  CByteBuffer buffer = bufferOf("x");
  CByteStream stream = streamOf("x");
  CZiBuf httpBuffer = httpBufferOf("x");

  const TestPath nowhere = folder.file("missing/data.bin");
  for (const WideChar* bad : {nowhere.wide.c_str(), static_cast<const WideChar*>(nullptr)}) {
    EXPECT_FALSE(buffer.writeFile(bad) || stream.writeToFile(bad));
    EXPECT_EQ(httpBuffer.writeToFile(bad), bad ? Zinet::kFileError : Zinet::kNoFileName);
    EXPECT_FALSE(CByteBuffer().readFile(bad) || CByteStream().readFromFile(bad));
    EXPECT_EQ(CZiBuf().readFromFile(bad), bad ? Zinet::kFileNotFound : Zinet::kNoFileName);
  }

  file.write("");
  EXPECT_FALSE(buffer.readFile(path) || stream.readFromFile(path));
  EXPECT_EQ(httpBuffer.readFromFile(path), Zinet::kOk);
  EXPECT_EQ(buffer.dataLen() + stream.dataLen() + httpBuffer.dataLen(), 0);

  file.write("old");
  // Reading the empty file has emptied all three containers. The HTTP buffer then reports success
  // and leaves the file alone, while the other two fail and delete it, so it is written again in
  // between.
  EXPECT_EQ(httpBuffer.writeToFile(path), Zinet::kOk);
  EXPECT_EQ(file.read(), "old");
  EXPECT_FALSE(buffer.writeFile(path) || file.exists());
  file.write("old");
  EXPECT_FALSE(stream.writeToFile(path) || file.exists());
}

}  // namespace
}  // namespace tervane::test
