// The stored-text and packed-integer readers of BinFileBase, through the
// in-memory transport, on arbitrary bytes.
//
// Input: one byte n, then n operation bytes, then the bytes to read from.
// An operation byte's low 3 bits pick the reader, the other 5 bits its
// argument a (0 to 31): buffer sizes run from -2 to 29, so that sizes of
// zero and below and buffers smaller than the stored text are all reached.
// Every buffer is allocated to exactly its size, so a write past it is seen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "memory_bin_file.h"

namespace {

constexpr std::size_t max_operations = 32;

int32_t buffer_size(int argument) { return argument - 2; }

template <typename T>
std::unique_ptr<T[]> exact_buffer(int32_t size) {
  return std::make_unique<T[]>(size > 0 ? static_cast<std::size_t>(size) : 0);
}

void run_operation(korvzeit::MemoryBinFile& file, uint8_t operation) {
  const int argument = operation >> 3;
  switch (operation & 7) {
    case 0: {
      std::string text;
      file.ReadString(text);
      break;
    }
    case 1: {
      std::string text;
      file.ReadString(text, argument);
      break;
    }
    case 2: {
      const int32_t size = buffer_size(argument);
      auto buffer = exact_buffer<char>(size);
      file.ReadStringA(buffer.get(), size);
      break;
    }
    case 3: {
      const int32_t capacity = buffer_size(argument);
      auto buffer = exact_buffer<char16_t>(capacity);
      file.ReadStringW(buffer.get(), capacity);
      break;
    }
    case 4:
      file.ReadPacked();
      break;
    case 5: {
      auto units = exact_buffer<uint16_t>(argument);
      file.ReadUInt16Array(units.get(), static_cast<std::size_t>(argument));
      break;
    }
    case 6:
      file.Seek(argument);
      break;
    default:
      // Odd arguments read without exceptions, even ones with.
      file.throwOnError = (argument & 1) == 0;
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t operations = data[0] < max_operations ? data[0] : max_operations;
  if (size < 1 + operations) return 0;
  const uint8_t* program = data + 1;
  korvzeit::MemoryBinFile file;
  file.Write(program + operations, size - 1 - operations);
  file.SeekToBegin();
  for (std::size_t i = 0; i < operations; ++i) {
    try {
      run_operation(file, program[i]);
    } catch (const korvzeit::BinFileBase::Error&) {
      // A failed read; the next operation goes on from where it left.
    }
  }
  return 0;
}
