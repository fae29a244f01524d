# Warnings are errors-in-waiting: every target builds clean with these.
add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-missing-field-initializers)
  # GCC 12 reports overlapping copies inside std::string's operator+ of a
  # literal and a temporary string once it inlines them (-O2 and up): its
  # own false positive, gone in GCC 13.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
endif()
