// The host reads of the host's evaluator, through hooks that stand for the
// exports GetVar and GetAcadEnvStr and the process environment.
#include "dispatch/diesel/diesel_compiler_lt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/cp1250_literal.h"
#include "platform/text.h"

namespace {

using namespace vl::literals;

// The host's values (code page 1250) and the names it was asked for.
struct fakeHost {
  std::map<std::string, std::string> vars, hostEnv, processEnv;
  std::string asked;
};
fakeHost* host = nullptr;

void copyValue(const std::map<std::string, std::string>& values, const char* name, char* buffer,
               std::size_t size) {
  auto found = values.find(name);
  if (found == values.end()) return;
  std::size_t n = std::min(found->second.size(), size - 1);
  std::memcpy(buffer, found->second.data(), n);
  buffer[n] = 0;
}

int getVar(const char* name, char* buffer, std::size_t size) {
  host->asked += std::string("var:") + name + ";";
  copyValue(host->vars, name, buffer, size);
  return 5100;
}

int getAcadEnvStr(const char* name, char* buffer, std::size_t size) {
  host->asked += std::string("host:") + name + ";";
  copyValue(host->hostEnv, name, buffer, size);
  return 5100;
}

void getEnvValue(const char* name, char* buffer, std::size_t size) {
  host->asked += std::string("process:") + name + ";";
  copyValue(host->processEnv, name, buffer, size);
}

// Fills the whole buffer and leaves it unterminated.
int floodVar(const char*, char* buffer, std::size_t size) {
  std::memset(buffer, 'x', size);
  return 5100;
}

class DieselCompilerLT : public ::testing::Test {
 protected:
  void SetUp() override {
    host = &values;
    before = setDieselHostReads(&hooks);
  }
  void TearDown() override {
    setDieselHostReads(before);
    host = nullptr;
  }
  std::string run(const std::string& text) {
    dieselCompilerLT diesel;
    std::u16string wide = vl::text::fromUtf8(text);
    std::u16string out;
    diesel.expand(wide.c_str(), out, dieselEvaluate);
    return vl::text::toUtf8(out);
  }

  fakeHost values;
  dieselHostReads hooks{getVar, getAcadEnvStr, getEnvValue};
  const dieselHostReads* before = nullptr;
};

TEST_F(DieselCompilerLT, ReadsVariablesInCodePage1250) {
  values.vars["CLAYER"] = "Stěny"_cp1250;
  values.vars["ŠÍŘKA"_cp1250] = "2.500000";
  values.vars["KR\\U+00c5KA"] = "\\U+00e5";  // Å and å travel as escapes
  EXPECT_EQ(run("$(getvar,CLAYER)"), "Stěny");
  EXPECT_EQ(run("$(*,$(getvar,ŠÍŘKA),2)"), "5");
  EXPECT_EQ(run("$(getvar,KRÅKA)"), "å");  // the name escaped on its way, the value decoded
  EXPECT_EQ(run("$(getvar,NONE)"), "");
  EXPECT_EQ(values.asked, "var:CLAYER;var:" + std::string("ŠÍŘKA"_cp1250) + ";var:KR\\U+00c5KA;var:NONE;");
}

TEST_F(DieselCompilerLT, EnvironmentFromTheHostElseTheProcess) {
  values.hostEnv["A"] = "host";
  values.processEnv["A"] = "process";
  values.processEnv["B"] = "C:/Výkresy"_cp1250;
  EXPECT_EQ(run("$(getenv,A)"), "host");
  EXPECT_EQ(values.asked, "host:A;");
  values.asked.clear();
  EXPECT_EQ(run("$(getenv,B)"), "C:/Výkresy");
  EXPECT_EQ(values.asked, "host:B;process:B;");
  EXPECT_EQ(run("$(getenv,C)"), "");
}

TEST_F(DieselCompilerLT, ValuesAreCutAt1023Bytes) {
  values.vars["LONG"] = std::string(5000, 'a');
  EXPECT_EQ(run("$(strlen,$(getvar,LONG))"), "1023");
  hooks.getVar = floodVar;  // a host that writes no terminator
  EXPECT_EQ(run("$(getvar,X)"), std::string(kDieselValueBuffer - 1, 'x'));
}

TEST_F(DieselCompilerLT, WithoutHooksValuesAreEmpty) {
  setDieselHostReads(nullptr);
  EXPECT_EQ(run("[$(getvar,A)|$(getenv,A)]"), "[|]");
  dieselHostReads partial;
  partial.getAcadEnvStr = getAcadEnvStr;
  values.hostEnv["A"] = "host";
  setDieselHostReads(&partial);
  EXPECT_EQ(run("[$(getvar,A)|$(getenv,A)|$(getenv,B)]"), "[|host|]");
}

}  // namespace
