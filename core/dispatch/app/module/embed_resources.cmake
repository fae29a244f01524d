# Writes the resource text INPUT as the exported vlModuleResources of a
# C++ source OUTPUT.
file(READ ${INPUT} _text)
set(_delimiter "vlres")
file(WRITE ${OUTPUT}.tmp
  "// Made by the build from ${INPUT}.\n"
  "#include \"platform/win_types.h\"\n\n"
  "VL_EXPORT const char vlModuleResources[] = R\"${_delimiter}(${_text})${_delimiter}\";\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
