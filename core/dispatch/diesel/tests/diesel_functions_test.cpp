// The function library, through whole expressions: results worked out by
// hand from the rules of each function.
#include <gtest/gtest.h>

#include "dispatch/diesel/tests/diesel_test_support.h"

namespace {

struct Case {
  const char* expression;
  const char* result;
};

void expectAll(dieselCompiler& diesel, std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(expandUtf8(diesel, c.expression), c.result) << c.expression;
}

TEST(DieselFunctions, Arithmetic) {
  dieselCompiler diesel;
  expectAll(diesel, {
      {"$(+,1,2)", "3"},               // whole numbers without a point
      {"$(*,2.5,4)", "10"},
      {"$(+,0.5,0.25)", "0.75"},       // trailing zeros go
      {"$(/,1,3)", "0.33333333"},      // eight decimals as "%.8f" gives them
      {"$(/,2,3)", "0.66666667"},
      {"$(/,100,4,5)", "5"},           // divided by each in turn
      {"$(-,5)", "5"},                 // a single argument is the result
      {"$(-,10,1,2.5)", "6.5"},
      {"$(+,1e-9)", "0"},              // below the eighth decimal
      {"$(*,-1,0)", "-0"},             // the sign of a negative zero stays
      {"$(+,1,2 )", "$(+)??"},         // a space after the number
      {"$(+,1,\t2)", "3"},             // a leading tab is a blank
      {"$(+,1,2\tx)", "$(+)??"},
      {"$(+,abc,2)", "2"},             // letters only count as 0
      {"$(+,2x,1)", "3"},              // other text after the number is ignored
      {"$(+, ,1)", "$(+)??"},          // no digits: the whole argument follows the number
      {"$(+,1,)", "1"},                // an empty argument is 0
      {"$(/,1,0)", "$(/)??"},          // division by zero
      {"$(/,0,0)", "$(/)??"},
      {"$(*,1e200,1e200)", "$(*)??"},  // no text for an infinite result
      {"$(+,1e999)", "$(+)??"},
      {"$(+)", "$(+)??"},              // too few arguments, the name as written
  });
}

TEST(DieselFunctions, BitwiseOperators) {
  dieselCompiler diesel;
  expectAll(diesel, {
      {"$(and,12,10)", "8"},
      {"$(or,12,10)", "14"},
      {"$(xor,12,10)", "6"},
      {"$(AND,7)", "7"},              // from all bits set
      {"$(and,-1,255)", "255"},
      {"$(or,1,2,4,8)", "15"},
      {"$(xor,5,5,5)", "5"},
      {"$(or,99999999999)", "2147483647"},  // clamped to 32 bits
      {"$(or,-99999999999)", "-2147483648"},
      {"$(or,3 )", "$(OR)??"},        // the function's own name in upper case
      {"$(xor,1,2.9)", "3"},          // an integer stops at the point
  });
}

TEST(DieselFunctions, ComparisonsWithEpsilon) {
  dieselCompiler diesel;
  expectAll(diesel, {
      {"$(=,0,1e-16)", "1"},          // closer than epsilon
      {"$(=,0,3e-16)", "0"},
      {"$(=,2,2.0)", "1"},
      {"$(>,1e-16,0)", "1"},          // ">" has no epsilon
      {"$(>,0,0)", "0"},
      {"$(<,1,2)", "1"},
      {"$(<,2,1)", "0"},
      {"$(>=,0,1e-16)", "1"},         // falls short by less than epsilon
      {"$(>=,0,3e-16)", "0"},
      {"$(<=,1e-16,0)", "1"},
      {"$(<=,3e-16,0)", "0"},
      {"$(!=,0,1e-16)", "0"},
      {"$(!=,0,3e-16)", "1"},
      {"$(!=,5,4)", "1"},
      {"$(>,1 ,2)", "$(>)??"},
      {"$(<=,1,2 )", "$(<=)??"},
      {"$(>,1)", "$(>)??"},
  });
}

TEST(DieselFunctions, ConditionsAndLists) {
  dieselCompiler diesel;
  expectAll(diesel, {
      {"$(eq,Abc,aBC)", "1"},
      {"$(eq,Čas,čAS)", "1"},          // Czech letters ignore case too
      {"$(eq,a,b)", "0"},
      {"$(eq, a,a)", "0"},            // spaces belong to the argument
      {"$(eq,a)", "$(eq)??"},         // the name as written
      {"$(if,0,yes)", ""},
      {"$(if,1,yes,no)", "yes"},
      {"$(if,0,yes,no)", "no"},
      {"$(if,-3,yes,no)", "yes"},
      {"$(If, 2,yes)", "yes"},
      {"$(if,1 ,yes)", "$(IF)??"},
      {"$(if,1)", "$(if)??"},
      {"$(nth,0,a,b)", "a"},
      {"$(nth,1,a,b)", "b"},
      {"$(nth,2,a,b)", ""},           // the index equals the number of items
      {"$(nth,-1,a)", ""},
      {"$(nth,x,a)", "a"},            // letters read as 0
      {"$(nth,1 ,a)", "$(NTH)??"},
      {"$(index,1,a,b)", "b"},
      {"$(index,2,a,b)", ""},
      {"$(index,0)", ""},
      {"$(index,-1,a)", ""},
  });
}

TEST(DieselFunctions, IndexCountsThePiecesOfEachArgument) {
  tableDiesel diesel;
  diesel.vars[u"PAIR"] = u"a,b";
  diesel.vars[u"POINT"] = u"1.000000,2.500000,0.000000";
  expectAll(diesel, {
      {"$(index,1,$(getvar,PAIR))", "b"},
      {"$(index,2,$(getvar,PAIR))", ""},
      {"$(index,2,$(getvar,PAIR),c)", "c"},
      {"$(index,3,x,$(getvar,PAIR),,y)", ""},  // the empty argument is one empty piece
      {"$(index,4,x,$(getvar,PAIR),,y)", "y"},
      {"$(index,1,$(getvar,POINT))", "2.500000"},
      {"$(rtos,$(index,1,$(getvar,POINT)),2,1)", "2.5"},
  });
}

TEST(DieselFunctions, Strings) {
  dieselCompiler diesel;
  expectAll(diesel, {
      {"$(strlen,abc)", "3"},
      {"$(strlen,)", "0"},
      {"$(strlen,žluťoučký)", "9"},    // UTF-16 units
      {"$(strlen,😀)", "2"},
      {"$(upper,Příliš žluťoučký kůň)", "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ"},
      {"$(substr,abcdef,1,2)", "bc"},
      {"$(substr,abc,5)", "abc"},      // a start beyond the end counts as 0
      {"$(substr,abc,5,2)", "ab"},
      {"$(substr,abcdef,4,10)", "ef"},  // the count is cut at the end
      {"$(substr,abc,3)", ""},
      {"$(substr,abc,-1,2)", "ab"},
      {"$(substr,abc,1,-2)", ""},
      {"$(substr,abc,1,)", "bc"},      // an empty count is no count
      {"$(substr,abc,1,99999999999)", "bc"},
      {"$(substr,abc,1 )", "$(SUBSTR)??"},
      {"$(substr,abc,1,2 )", "$(SUBSTR)??"},
      {"$(substr,abc)", "$(substr)??"},
  });
}

TEST(DieselFunctions, RealToString) {
  dieselCompiler diesel;
  expectAll(diesel, {
      {"$(rtos,2.5)", "2.50000000"},
      {"$(rtos,2.5,0,3)", "2.500"},    // trailing zeros kept, whatever the mode
      {"$(rtos,2.5,2,3)", "2.500"},
      {"$(rtos,2.5,5,3)", "2.500"},
      {"$(rtos,2.5,,2)", "2.50"},      // an empty mode is no mode
      {"$(rtos,2.5,1,)", "2.50000000"},
      {"$(rtos,-1.25,2,1)", "-1.2"},   // printf's rounding of the binary value
      {"$(rtos,1234.5678,2,0)", "1235"},
      {"$(rtos,2.5,6,3)", "$(RTOS)??"},
      {"$(rtos,2.5,-1,3)", "$(RTOS)??"},
      {"$(rtos,2.5,2,-1)", "$(RTOS)??"},
      {"$(rtos,2.5 )", "$(RTOS)??"},
      {"$(rtos,1e999)", "$(RTOS)??"},
      {"$(rtos,1,2,3,4)", "$(rtos)??"},
  });
}

TEST(DieselFunctions, AngleToString) {
  dieselCompiler diesel;
  const char* right = "1.5707963267948966";
  auto angle = [&](const std::string& rest) { return "$(angtos," + std::string(right) + rest + ")"; };
  for (const Case& c : std::initializer_list<Case>{
           {"", "90"},                  // mode 0: no decimal point for whole degrees
           {",1,2", "90d0'"},           // no seconds and no double quote
           {",1,8", "90d0'0\""},
           {",2,4", "100.0000g"},
           {",3,2", "1.57r"},
           {",4", "N"},                 // on an axis: the quadrant alone
           {",5", "$(ANGTOS)??"},
           {",-1", "$(ANGTOS)??"},
           {",1,-1", "$(ANGTOS)??"},
           {",,0", "90"},
       })
    EXPECT_EQ(expandUtf8(diesel, angle(c.expression)), c.result) << c.expression;

  // One radian is 57.2957795 degrees = 57d17'44.806".
  expectAll(diesel, {
      {"$(angtos,1,0,4)", "57.2958"},
      {"$(angtos,1,0,0)", "57"},            // precision 0: nothing trimmed, nothing to trim
      {"$(angtos,1,1,0)", "57d17'"},
      {"$(angtos,1,1,3)", "57d17'45\""},    // precision 3 and 4: seconds without decimals
      {"$(angtos,1,1,4)", "57d17'45\""},
      {"$(angtos,1,1,6)", "57d17'44.81\""},
      {"$(angtos,0.75,1,5)", "42d58'18.6\""},
      {"$(angtos,1,2,2)", "63.66g"},
      {"$(angtos,-1,0,4)", "-57.2958"},     // the remainder keeps its sign
      {"$(angtos,7,0,4)", "41.0705"},       // 7 - 2 pi = 0.7168147 rad
      {"$(angtos,0,4)", "E"},
      {"$(angtos,3.141592653589793,4)", "W"},
      // Surveyor's units: pi/2 - 1 = 0.570796 (as "%16f" writes it) = 32d42'15.1263".
      {"$(angtos,1,4)", "N 32d42'15.1263\" E"},
      {"$(angtos,1,4,4)", "N 32d42'15\" E"},
      // 2 rad: second quadrant, pi - 2 = 1.141593 rad = 65d24'30.459" (zero trimmed).
      {"$(angtos,2,4,8)", "W 65d24'30.459\" N"},
      {"$(angtos,1 )", "$(ANGTOS)??"},
      {"$(angtos,1e999)", "$(ANGTOS)??"},
  });
}

TEST(DieselFunctions, HostValuesAndEval) {
  tableDiesel diesel;
  diesel.vars[u"LTSCALE"] = u"2.500000";
  diesel.envs[u"CESTA"] = u"C:/Výkresy";
  diesel.vars[u"MACRO"] = u"\"a\"$(+,1,2)$S=x b";
  expectAll(diesel, {
      {"$(getvar,LTSCALE)", "2.500000"},
      {"$(*,$(getvar,LTSCALE),2)", "5"},
      {"$(getenv,CESTA)", "C:/Výkresy"},
      {"$(getvar, LTSCALE)", "<no var>"},       // the name is not trimmed
      {"$(getvar)", "$(getvar)??"},
      {"$(getvar,a,b)", "$(getvar)??"},
      {"$(getvar,MACRO)", "\"a\"$(+,1,2)$S=x b"},  // a result is not scanned again
      {"$(eval,$(getvar,MACRO))", "a3b"},       // "EVAL" runs the expansion pass
      {"$(eval,$(eq,1))", "$(eq)????"},         // an error text evaluated again
  });
  dieselCompiler base;
  EXPECT_EQ(expandUtf8(base, "$(getvar,X)|$(getenv,Y)"), "%VAR%|%ENV%");
}

TEST(DieselFunctions, NamesAndErrors) {
  dieselCompiler diesel;
  expectAll(diesel, {
      {"$(UPPER,a)", "A"},
      {"$(uPpEr,a)", "A"},
      {"$(Foo,1)", "$(Foo,?\?)"},         // unknown: the name as written
      {"$(foo)", "$(foo,?\?)"},
      {"$( upper,a)", "$( upper,?\?)"},   // names are not trimmed
      {"$(,1)", "$(,?\?)"},
      {"$(%s%n%x,1)", "$(%s%n%x,?\?)"},  // a name is never a format
      {"$(%s)", "$(%s,?\?)"},
      {"$($(upper,eq),a,A)", "1"},         // an inner expression gives the name
      {"$($(upper,eq)xx,a,A)", "1"},       // what follows it up to the "," is dropped
      {"$(strlen,$(upper,ab)cd)", "2"},    // the same for an argument
      {"$(strlen,x$(upper,ab))", "$(strlen)??"},  // not at the start: plain text, cut at its ","
  });
}

}  // namespace
