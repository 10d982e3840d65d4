# Turns a binary file into a C++ source with its bytes: cmake -DIN=file -DOUT=source -P embed.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUT}" "// Made at build time from the example document; do not edit.\n"
    "#include \"exampledocument.h\"\n\n"
    "const unsigned char g_aucExampleDocument[] = {\n    ${bytes}\n};\n"
    "const size_t g_stExampleDocumentSize = ${size};\n")
