#pragma once
// The bytes of the built-in example document, made at build time by makeexample.

#include <cstddef>

extern const unsigned char g_aucExampleDocument[];
extern const size_t g_stExampleDocumentSize;
