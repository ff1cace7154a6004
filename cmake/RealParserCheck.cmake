# Refuses a Boost whose classic real parser is not the one that
# import/VertexLineGrammar.h specialises: that header replaces private parts
# of the framework (impl::real_parser_impl, impl::isalpha_) and copies the
# steps of the framework's own, which a change there would leave silently
# behind. What is compared is the code itself, comments and layout left out,
# so any Boost release that ships this code is accepted.

# The framework's files that the specialisations copy or rely on.
set(STLIN_REAL_PARSER_FILES numerics.hpp primitives.hpp impl/numerics.ipp impl/primitives.ipp)
# Their code in the releases compared with the header by hand (each hash was
# seen in the Boost releases named).
set(STLIN_REAL_PARSER_KNOWN
  1e7bb59903d6690e08ead88d393f3878e0296a974e030790105eb5a2536f6560 # 1.74, 1.81
)

function(stlin_check_real_parser include_folder)
  set(folder ${include_folder}/boost/spirit/home/classic/core/primitives)
  set(code "")
  foreach(file ${STLIN_REAL_PARSER_FILES})
    if(NOT EXISTS ${folder}/${file})
      message(FATAL_ERROR "The parser framework's ${folder}/${file} is missing: this Boost's classic "
                          "real parser is not the one import/VertexLineGrammar.h specialises.")
    endif()
    file(READ ${folder}/${file} content)
    string(APPEND code "${content}")
  endforeach()
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" code "${code}")
  string(REGEX REPLACE "//[^\n]*" "" code "${code}")
  string(REGEX REPLACE "[ \t\r\n]+" "" code "${code}")
  string(SHA256 hash "${code}")
  if(NOT hash IN_LIST STLIN_REAL_PARSER_KNOWN)
    message(FATAL_ERROR
      "The parser framework's real parser in ${folder} (code ${hash}) is not one that "
      "import/VertexLineGrammar.h was compared with. Compare the header's specialisations with "
      "that code, run VertexLineGrammarTest, and add the hash to cmake/RealParserCheck.cmake.")
  endif()
  message(STATUS "The parser framework's real parser in ${folder} is the one the grammar follows")
endfunction()
