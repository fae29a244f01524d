// Version packing, registry views, host kinds and host version years.
#include <gtest/gtest.h>

#include "dispatch/config/host_version.h"
#include "platform/registry.h"

namespace {

TEST(ConfigValues, PackVersion) {
  struct Case {
    double version;
    DWORD packed;
  } cases[] = {
      {3.25, (3u << 16) + 25},  // two decimals read as a whole number
      {3.2, (3u << 16) + 20},   // one decimal packs in tens
      {5.999, (5u << 16) + 99}, // three nines: minor 99, major unchanged
      {12.0, 12u << 16},
      {2.125, (2u << 16) + 12},  // cut to two decimals, not rounded
      {1e300, 0},                // beyond the integer range
  };
  for (const auto& c : cases)
    EXPECT_EQ(packVersion(c.version), c.packed) << c.version;
}

TEST(ConfigValues, RegistryViews) {
  EXPECT_EQ(registryView(0), KEY_WOW64_32KEY);
  EXPECT_EQ(registryView(1), KEY_WOW64_64KEY);
  EXPECT_EQ(registryView(2), 0u);
  EXPECT_EQ(registryView(-1), 0u);
}

TEST(ConfigValues, HostKindOfProductName) {
  struct Case {
    const char16_t* product;
    int kind;
  } cases[] = {
      {u"AutoCAD LT 2013", HOST_ACAD_LT},
      {u"autocad lt", HOST_ACAD_LT},
      {u"AutoCAD 2012 - English", HOST_ACAD},
      {u"AutoCAD Architecture 2010", HOST_ACAD_VERTICAL},
      {u"AUTODESK CIVIL 3D 2011", HOST_ACAD_VERTICAL},
      {u"AutoCAD MEP", HOST_ACAD_VERTICAL},
      {u"Autodesk MA", HOST_ACAD},  // shorter than any listed name
  };
  for (const auto& c : cases)
    EXPECT_EQ(hostKindOfProduct(c.product), c.kind) << std::string(c.product, c.product + 4);
}

TEST(ConfigValues, HostVersionYearFromRegistryPath) {
  struct Case {
    int kind;
    const char16_t* path;
    int year;
  } cases[] = {
      {HOST_ACAD, u"Software\\Autodesk\\AutoCAD\\R19.0\\ACAD-B001:409", 2013},
      {HOST_ACAD, u"Software\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:409", 2014},
      {HOST_ACAD, u"Software\\Autodesk\\AutoCAD\\R20.0\\ACAD-E001:409", 2015},
      {HOST_ACAD, u"Software\\Autodesk\\AutoCAD\\R21.0\\ACAD-F001:409", 2012},
      {HOST_ACAD, u"Software\\Autodesk\\AutoCAD\\R15.6\\ACAD-1:409", 2000},
      {HOST_ACAD_VERTICAL, u"Software\\Autodesk\\AutoCAD\\R16.2\\ACAD-4004:405", 2006},
      {HOST_ACAD, u"Software\\Autodesk\\AutoCAD\\R17\\ACAD-5001:405", 2007},  // no minor: 0
      {HOST_ACAD_LT, u"Software\\Autodesk\\AutoCAD LT\\R18\\ACLT-8001:409", 2013},
      {HOST_ACAD_LT, u"Software\\Autodesk\\AutoCAD LT\\R8\\ACLT-1:409", 2002},
      {HOST_ACAD_LT, u"Software\\Autodesk\\AutoCAD LT\\2000\\ACLT-1:409", 2000},
      {HOST_ACAD_LT, u"Software\\Autodesk\\AutoCAD LT\\R21\\ACLT-1:409", 2012},
      {HOST_ACAD, u"ACAD-5001:405", 2012},  // no version component
  };
  for (const auto& c : cases) {
    int major = -1, minor = -1;
    hostVersionOfPath(c.path, &major, &minor);
    EXPECT_EQ(hostVersionYear(c.kind, major, minor), c.year)
        << "kind " << c.kind << " " << major << "." << minor;
  }
}

}  // namespace
