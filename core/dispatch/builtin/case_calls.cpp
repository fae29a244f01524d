#include "dispatch/builtin/case_calls.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "dispatch/roots/env_values.h"
#include "dispatch/setup/drawing_variables.h"
#include "platform/system.h"
#include "services/exports/small_exports.h"
#include "services/insert/insert_exports.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

constexpr int kDimStyleBytes = 260;
constexpr std::size_t kHostEnvRealBytes = 100;
constexpr std::size_t kProcessEnvBytes = 1024;

template <char K>
struct kindType;
template <>
struct kindType<'P'> {
  using type = const void*;
};
template <>
struct kindType<'I'> {
  using type = int;
};
template <>
struct kindType<'D'> {
  using type = double;
};

template <char K>
typename kindType<K>::type valueOf(const argValue& v) {
  if constexpr (K == 'P')
    return v.pointer;
  else if constexpr (K == 'I')
    return v.integer;
  else
    return v.real;
}

template <char... K, std::size_t... I>
int callIndexed(FARPROC f, const argValue* v, std::index_sequence<I...>) {
  using function = int (*)(typename kindType<K>::type...);
  return reinterpret_cast<function>(reinterpret_cast<void*>(f))(valueOf<K>(v[I])...);
}

template <char... K>
int callAs(FARPROC f, const argValue* v) {
  return callIndexed<K...>(f, v, std::make_index_sequence<sizeof...(K)>());
}

using caller = int (*)(FARPROC, const argValue*);

// Every kind sequence the case table uses.
const std::map<std::string, caller>& callers() {
  static const std::map<std::string, caller> table = {
      {"", callAs<>},
      {"D", callAs<'D'>},
      {"I", callAs<'I'>},
      {"P", callAs<'P'>},
      {"DD", callAs<'D', 'D'>},
      {"DDD", callAs<'D', 'D', 'D'>},
      {"IDP", callAs<'I', 'D', 'P'>},
      {"PI", callAs<'P', 'I'>},
      {"PP", callAs<'P', 'P'>},
      {"PIP", callAs<'P', 'I', 'P'>},
      {"PII", callAs<'P', 'I', 'I'>},
      {"PID", callAs<'P', 'I', 'D'>},
      {"PIID", callAs<'P', 'I', 'I', 'D'>},
      {"PIII", callAs<'P', 'I', 'I', 'I'>},
      {"PIIP", callAs<'P', 'I', 'I', 'P'>},
      {"PIPI", callAs<'P', 'I', 'P', 'I'>},
      {"PIDP", callAs<'P', 'I', 'D', 'P'>},
      {"PIDI", callAs<'P', 'I', 'D', 'I'>},
      {"PIPP", callAs<'P', 'I', 'P', 'P'>},
      {"PDID", callAs<'P', 'D', 'I', 'D'>},
      {"PDDI", callAs<'P', 'D', 'D', 'I'>},
      {"PPIP", callAs<'P', 'P', 'I', 'P'>},
      {"PPID", callAs<'P', 'P', 'I', 'D'>},
      {"PIDIP", callAs<'P', 'I', 'D', 'I', 'P'>},
      {"PIDPI", callAs<'P', 'I', 'D', 'P', 'I'>},
      {"PIIIP", callAs<'P', 'I', 'I', 'I', 'P'>},
      {"PPIDP", callAs<'P', 'P', 'I', 'D', 'P'>},
      {"PPIPP", callAs<'P', 'P', 'I', 'P', 'P'>},
      {"PIPPIP", callAs<'P', 'I', 'P', 'P', 'I', 'P'>},
      {"PPII", callAs<'P', 'P', 'I', 'I'>},
      {"PPIID", callAs<'P', 'P', 'I', 'I', 'D'>},
      {"PIPIDP", callAs<'P', 'I', 'P', 'I', 'D', 'P'>},
      {"PIDIPP", callAs<'P', 'I', 'D', 'I', 'P', 'P'>},
      {"PIDIPPI", callAs<'P', 'I', 'D', 'I', 'P', 'P', 'I'>},
      {"PIIDDDP", callAs<'P', 'I', 'I', 'D', 'D', 'D', 'P'>},
      {"PPDIDIP", callAs<'P', 'P', 'D', 'I', 'D', 'I', 'P'>},
      {"PIIDDDDDDD", callAs<'P', 'I', 'I', 'D', 'D', 'D', 'D', 'D', 'D', 'D'>},
      {"PDIDDDDDDDP", callAs<'P', 'D', 'I', 'D', 'D', 'D', 'D', 'D', 'D', 'D', 'P'>},
  };
  return table;
}

argValue pointerValue(const void* p) { return {'P', p, 0, 0}; }
argValue intValue(int i) { return {'I', nullptr, i, 0}; }
argValue realValue(double d) { return {'D', nullptr, 0, d}; }

std::string dimensionStyleName() {
  char name[kDimStyleBytes] = {};
  GetDimstyle(name, kDimStyleBytes);
  return name;
}

std::string textStyleName() {
  char value[kGetVarBufferBytes] = {};
  GetVar("TEXTSTYLE", value);
  return value;
}

}  // namespace

char argumentKind(argSource source) {
  switch (source) {
    case argSource::Window:
    case argSource::ScalePointer:
    case argSource::Layer:
    case argSource::Database:
    case argSource::DimStyle:
    case argSource::Text:
    case argSource::TextStyle:
    case argSource::ViewCenter:
    case argSource::ProcessEnv:
      return 'P';
    case argSource::Scale:
    case argSource::Real:
    case argSource::RealVariable:
    case argSource::HostEnvReal:
      return 'D';
    default:
      return 'I';
  }
}

std::string kindSequence(const std::vector<caseArg>& args) {
  std::string kinds;
  for (const caseArg& a : args) kinds += argumentKind(a.source);
  return kinds;
}

bool hasCallerFor(const std::vector<caseArg>& args) {
  return callers().count(kindSequence(args)) != 0;
}

argValues evaluateArguments(const std::vector<caseArg>& args, unsigned number) {
  argValues out;
  out.texts.reserve(args.size());  // the pointers into the texts stay valid
  auto keep = [&out](std::string text) {
    return pointerValue(out.texts.emplace_back(std::move(text)).c_str());
  };
  for (const caseArg& a : args) {
    switch (a.source) {
      case argSource::Window:
        out.values.push_back(pointerValue(cachedMainWindow()));
        break;
      case argSource::Units:
        out.values.push_back(intValue(cachedDrawingUnits()));
        break;
      case argSource::Scale:
        out.values.push_back(realValue(cachedDrawingScale()));
        break;
      case argSource::ScaleInt:
        out.values.push_back(intValue(static_cast<int>(cachedDrawingScale())));
        break;
      case argSource::ScalePointer:
        out.values.push_back(pointerValue(cachedDrawingScalePointer()));
        break;
      case argSource::Layer:
        out.values.push_back(pointerValue(cachedLayerName()));
        break;
      case argSource::Colour:
        out.values.push_back(intValue(cachedColour()));
        break;
      case argSource::Database:
        out.values.push_back(pointerValue(currentPartDatabase()));
        break;
      case argSource::DimStyle:
        out.values.push_back(keep(dimensionStyleName()));
        break;
      case argSource::Number:
        out.values.push_back(intValue(static_cast<int>(number)));
        break;
      case argSource::NumberLess:
        out.values.push_back(intValue(static_cast<int>(number) - static_cast<int>(a.value)));
        break;
      case argSource::Integer:
        out.values.push_back(intValue(static_cast<int>(a.value)));
        break;
      case argSource::Real:
        out.values.push_back(realValue(a.value));
        break;
      case argSource::Text:
        out.values.push_back(pointerValue(a.name));
        break;
      case argSource::RealVariable:
        out.values.push_back(realValue(getRealVariable(a.name)));
        break;
      case argSource::IntVariable:
        out.values.push_back(intValue(getIntegerVariable(a.name)));
        break;
      case argSource::TextStyle:
        out.values.push_back(keep(textStyleName()));
        break;
      case argSource::HostEnvReal: {
        std::string value = theDispatcherHooks().readHostEnv(a.name, kHostEnvRealBytes);
        out.values.push_back(realValue(std::atof(value.c_str())));
        break;
      }
      case argSource::ViewCenter:
        out.values.push_back(pointerValue(queryViewCenter()));
        break;
      case argSource::ThreadId:
        out.values.push_back(intValue(static_cast<int>(GetCurrentThreadId())));
        break;
      case argSource::ProcessEnv: {
        std::string value(kProcessEnvBytes, '\0');
        getEnvValue(a.name, value.data(), value.size());
        value.resize(std::char_traits<char>::length(value.c_str()));
        out.values.push_back(keep(std::move(value)));
        break;
      }
      case argSource::TableType:
        out.values.push_back(intValue(static_cast<int>(getTableType())));
        break;
    }
  }
  return out;
}

bool callExport(FARPROC function, const argValues& args, int& result) {
  std::string kinds;
  for (const argValue& v : args.values) kinds += v.kind;
  auto found = callers().find(kinds);
  if (found == callers().end() || !function) return false;
  result = found->second(function, args.values.data());
  return true;
}
