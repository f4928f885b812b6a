// Real captures of the project's replay test games of both APIs, made once per test process by
// the real capture library, and the stream files of a folder read, rewritten and damaged.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

enum class Api { D3D8, D3D9 };
const char* ApiName(Api api);

extern const char* const kStreamNames[3];  // "comstream.rbq", "bufstream.rbq", "texstream.rbq"

// The folder of the game's capture; empty (and a test failure) when the capture failed.
const std::string& GameCapture(Api api);

Bytes ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const Bytes& bytes);

// Every byte that a stream file decodes to.
Bytes DecodedStream(const std::string& path);
// Writes bytes as the capture library writes that stream, flushing once after the first
// `flushAt` bytes, so that the first block ends there.
bool WriteStreamFlushedAt(const std::string& path, const Bytes& bytes, size_t flushAt);
// The file offsets of the length words of a stream file's blocks.
std::vector<size_t> BlockOffsets(const Bytes& file);
// The stream offset right behind the n-th (from 1) frame-end record on object 0 of a decoded
// command stream, that is, between two records; 0 when there is none.
size_t AfterFrameEnd(const Bytes& commands, int n);
