#pragma once
// What the writer and the reader of the document file share.

// The first seven bytes of every document file, without a terminator.
inline constexpr char g_acDocumentMagic[7] = {'Q', 'u', 'i', 'p', 'l', 'a', 'n'};
// The format the writer always writes.
inline constexpr int g_iDocumentVersion = 2190;
// Packed tips and removal bits pass through buffers of this many bytes, so that a big round
// needs few stream calls.
inline constexpr int g_iDocumentChunkBytes = 8192;
