// Updating bubbles in the headless host: the whole-drawing update of the
// twins of an edited bubble (the test module's BUBBLEUPDATE over
// bubbleUpdateBy), the product's BUBBLE_CHANGE_BY from its own command
// table, and two host processes sharing the bubble libraries under
// vlcore's locks. The drawings are read back with python3-ezdxf.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bubble_host.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The description with every "#n" of a bubble id written as the id itself
// (the numbers follow the order in which the ids appear).
std::string withIds(const std::string& description) {
  std::vector<std::string> lines = linesOf(description);
  std::vector<std::string> ids;
  if (!lines.empty() && lines.back().rfind("ids", 0) == 0) {
    std::istringstream words(lines.back().substr(3));
    for (std::string id; words >> id;) ids.push_back(id);
    lines.pop_back();
  }
  std::string out;
  for (std::string line : lines) {
    for (std::size_t at = line.find(":#"); at != std::string::npos; at = line.find(":#", at + 1)) {
      std::size_t end = line.find(';', at);
      std::size_t n = std::stoul(line.substr(at + 2, end - at - 2));
      if (n >= 1 && n <= ids.size()) line.replace(at + 1, end - at - 1, ids[n - 1]);
    }
    out += line + "\n";
  }
  return out;
}

// The model-space INSERT at the point with the lines indented below it.
std::vector<std::string> insertAt(const std::string& description, const std::string& at) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : linesOf(description)) {
    if (line.rfind("BLOCK ", 0) == 0) continue;
    if (line.rfind("  ", 0) != 0) in = line.rfind("INSERT ", 0) == 0 && line.find(" at=" + at + " ") != std::string::npos;
    if (in) out.push_back(line);
  }
  return out;
}

std::vector<std::string> linesOfType(const std::string& description, const std::string& type) {
  std::vector<std::string> out;
  for (const std::string& line : linesOf(description))
    if (line.rfind(type + " ", 0) == 0) out.push_back(line);
  return out;
}

bool has(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::string valueOf(const std::string& line, const std::string& key) {
  std::istringstream words(line);
  for (std::string word; words >> word;)
    if (word.rfind(key + "=", 0) == 0) return word.substr(key.size() + 1);
  return {};
}

class BubbleUpdate : public bubbletest::BubbleHost {
 protected:
  // The drawing saved by the last run, kept under a name.
  fs::path keep(const char* name) {
    fs::copy_file(dir_ / "drawing.dxf", dir_ / name, fs::copy_options::overwrite_existing);
    return dir_ / name;
  }
  // Four bubbles: two showing 12 (with their own side in the column
  // Strana), one showing D12 through its mask, one showing 13.
  std::string twins() {
    const std::string common = "SIZE_BY=1\nSIZE=10\nMASK_ACTION=AKCE\nMASK_ENABLE_DATA=1\nMASK_NAME_0=Typ\nMASK_VALUE_0=A\n"
                               "MASK_NAME_1=Strana\n";
    return writeCase("twins.ini", "[BUBBLE1]\nKIND=3\nPOINTS=0,0\nMASK_MASK=&N\nMASK_DESC=12\n" + common +
                                      "MASK_VALUE_1=L\n[BUBBLE2]\nKIND=5\nPOINTS=3000,0;4000,1000\nMASK_MASK=&N\n"
                                      "MASK_DESC=12\n" + common + "MASK_VALUE_1=P\n[BUBBLE3]\nKIND=3\nPOINTS=6000,0\n"
                                      "MASK_MASK=D&N\nMASK_DESC=12\n" + common + "MASK_VALUE_1=L\n[BUBBLE4]\nKIND=3\n"
                                      "POINTS=9000,0\nMASK_MASK=&N\nMASK_DESC=13\n" + common + "MASK_VALUE_1=L\n");
  }
};

// Every bubble showing 12 shows 14 with the new parameters and keeps its
// own side; the others and a plain block reference (its attribute and
// XData) come back as they were.
TEST_F(BubbleUpdate, WholeDrawingUpdateOfTheTwins) {
  const fs::path base = dir_ / "base.dxf";
  vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), R"PY(
import sys, ezdxf
doc = ezdxf.new("R2010")
doc.appids.new("OTHER")
doc.blocks.new(name="PLAIN").add_circle((0, 0), 1)
plain = doc.modelspace().add_blockref("PLAIN", (20000, 0))
plain.set_xdata("OTHER", [(1000, "keep"), (1070, 7)])
plain.add_attrib("NOTE", "hello", (20000, 0))
doc.saveas(sys.argv[1])
)PY", {base.string()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ASSERT_EQ(runScript("BUBBLETEST\n" + twins() + "\n", {}, base.string()), 0) << output_ << log_;
  const std::string before = withIds(describe(keep("before.dxf")));
  ASSERT_FALSE(before.empty()) << failure_;

  const std::string update = writeCase(
      "update.ini",
      "[UPDATE]\nOLD_TEXT=12\nWHOLE=1\nSIZE_BY=1\nSIZE=16\nTEXT_HEIGHT=3\nMASK_MASK=&N\nMASK_DESC=14\nMASK_ACTION=NOVA\n"
      "MASK_ENABLE_DATA=1\nMASK_NAME_0=Typ\nMASK_VALUE_0=B\nMASK_NAME_1=Strana\nMASK_VALUE_1=X\n");
  const std::string after = withIds(run("BUBBLEUPDATE\n" + update + "\n", {}, (dir_ / "before.dxf").string()));
  ASSERT_FALSE(after.empty()) << failure_;

  for (const char* at : {"(0,0)", "(3000,0)"}) {
    SCOPED_TRACE(at);
    std::vector<std::string> was = insertAt(before, at), now = insertAt(after, at);
    ASSERT_FALSE(now.empty()) << after;
    EXPECT_TRUE(has(now, "scale=800,800,800")) << now[0];
    EXPECT_TRUE(has(now, "tag=NUM1 text=14")) << after;
    EXPECT_TRUE(has(now, "h=300"));
    EXPECT_TRUE(has(now, "tag=Typ text=B"));
    EXPECT_EQ(valueOf(now[0], "xdata").substr(0, 40), valueOf(was[0], "xdata").substr(0, 40)) << "the same id";
    EXPECT_NE(now[0].find("1000:NOVA"), std::string::npos) << now[0];
  }
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "tag=Strana text=L"));
  EXPECT_TRUE(has(insertAt(after, "(3000,0)"), "tag=Strana text=P"));
  // Its leader is kept as it was.
  std::vector<std::string> leadersBefore = linesOfType(before, "LEADER"), leadersAfter = linesOfType(after, "LEADER");
  ASSERT_EQ(leadersAfter.size(), 1u);
  EXPECT_EQ(leadersAfter, leadersBefore);
  // Not showing 12: as they were.
  EXPECT_EQ(insertAt(after, "(6000,0)"), insertAt(before, "(6000,0)"));
  EXPECT_EQ(insertAt(after, "(9000,0)"), insertAt(before, "(9000,0)"));
  std::vector<std::string> plain = insertAt(after, "(20000,0)");
  ASSERT_EQ(plain.size(), 3u) << after;
  EXPECT_NE(plain[0].find("xdata=1001:OTHER;1000:keep;1070:7"), std::string::npos) << plain[0];
  EXPECT_TRUE(has(plain, "tag=NOTE text=hello"));
  EXPECT_EQ(linesOfType(after, "INSERT").size(), 5u);
}

// BUBBLE_CHANGE_BY from the product's command table: a line is no bubble
// and the pick is asked again; the selected bubbles take the model's
// content and parameters and keep their places, ids and sides (a bubble
// without a side gets none).
TEST_F(BubbleUpdate, ChangeByMakesSelectedBubblesLikeThePickedOne) {
  ASSERT_EQ(runScript("BUBBLETEST\n" +
                      writeCase("bubbles.ini",
                                "[BUBBLE1]\nKIND=3\nPOINTS=0,0\nSIZE_BY=1\nSIZE=16\nMASK_MASK=&N\nMASK_DESC=7\n"
                                "MASK_ACTION=VZOR\nMASK_ENABLE_DATA=1\nMASK_NAME_0=Typ\nMASK_VALUE_0=M\n[BUBBLE2]\nKIND=3\nPOINTS=5000,0\nSIZE_BY=1\nSIZE=10\nMASK_MASK=&N\n"
                                "MASK_DESC=3\nMASK_ACTION=A\nMASK_ENABLE_DATA=1\nMASK_NAME_0=Strana\nMASK_VALUE_0=P\n"
                                "[BUBBLE3]\nKIND=3\nPOINTS=10000,0\nSIZE_BY=1\nSIZE=10\nMASK_MASK=&N\nMASK_DESC=4\n"
                                "MASK_ACTION=A\n") +
                      "\n_LINE\n0,5000\n1000,5000\n\n"),
            0)
      << output_ << log_;
  const std::string before = withIds(describe(keep("before.dxf")));
  productCommands();
  const std::string after = withIds(run(
      "BUBBLE_CHANGE_BY\npick 500,5000\npick 800,0\nwindow 4000,-1000 11000,1000\n\n", {}, (dir_ / "before.dxf").string()));
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  std::size_t asked = 0;
  for (std::size_t at = log_.find("Vyberte vzorovou bublinu"); at != std::string::npos;
       at = log_.find("Vyberte vzorovou bublinu", at + 1))
    ++asked;
  EXPECT_EQ(asked, 2u) << log_;
  for (const char* at : {"(5000,0)", "(10000,0)"}) {
    SCOPED_TRACE(at);
    std::vector<std::string> was = insertAt(before, at), now = insertAt(after, at);
    ASSERT_FALSE(now.empty()) << after;
    EXPECT_TRUE(has(now, "scale=800,800,800"));
    EXPECT_TRUE(has(now, "tag=NUM1 text=7"));
    EXPECT_NE(now[0].find("1000:VZOR"), std::string::npos) << now[0];
    EXPECT_EQ(valueOf(now[0], "xdata").substr(0, 40), valueOf(was[0], "xdata").substr(0, 40)) << "the same id";
  }
  EXPECT_TRUE(has(insertAt(after, "(5000,0)"), "tag=Strana text=P"));
  EXPECT_TRUE(has(insertAt(after, "(10000,0)"), "tag=Typ text=M"));
  EXPECT_FALSE(has(insertAt(after, "(10000,0)"), "tag=Strana"));
  EXPECT_EQ(insertAt(after, "(0,0)"), insertAt(before, "(0,0)"));
  EXPECT_EQ(linesOfType(after, "LINE"), linesOfType(before, "LINE"));
}

// BUBBLE_CHANGE_BY on bubbles of older versions (written by ezdxf): an
// older bubble and a description become current bubbles with the model's
// content, their leaders stay as they were and nothing of the old inserts
// is left.
TEST_F(BubbleUpdate, ChangeByRenewsOlderBubbles) {
  const fs::path base = dir_ / "older.dxf";
  vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), R"PY(
import sys, ezdxf
doc = ezdxf.new("R2010")
msp = doc.modelspace()
for app in ("VL_LT_ELEM", "VL_LT_DESC", "VL_ASSOCDESC1"):
    doc.appids.new(app)
for name in ("VLPOSITION1", "VLPOSITION5"):
    doc.blocks.new(name=name).add_circle((0, 0), 1)
leader = msp.add_line((10001, 0), (9200, 600))
leader.set_xdata("VL_LT_ELEM", [(1000, "BE")])
old = msp.add_blockref("VLPOSITION1", (10000, 0), dxfattribs={"xscale": 2, "yscale": 2})
old.set_xdata("VL_LT_ELEM", [(1000, "POZ")])
old.set_xdata("VL_LT_DESC", [(1000, "Dvere"), (1000, ""), (1000, "Vnitrni")])
old.add_attrib("T1", "12", (10000, 0), dxfattribs={"height": 300})
old.add_attrib("T2", "P", (10000, -400), dxfattribs={"height": 300})
desc = msp.add_blockref("VLPOSITION5", (15000, 0), dxfattribs={"xscale": 400, "yscale": 400})
desc.set_xdata("VL_ASSOCDESC1", [(1000, "D1"), (1070, 0), (1000, "A"), (1000, "B")])
desc.add_attrib("NUM1", "A", (15000, 0))
desc_leader = msp.add_leader([(16000, 1000), (15300, 300)])
desc_leader.set_xdata("VL_ASSOCDESC1", [(1000, "D1")])
doc.saveas(sys.argv[1])
)PY", {base.string()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  ASSERT_EQ(runScript("BUBBLETEST\n" +
                          writeCase("model.ini", "[BUBBLE1]\nKIND=3\nPOINTS=0,0\nSIZE_BY=1\nSIZE=16\nMASK_MASK=&N\n"
                                                 "MASK_DESC=7\nMASK_ACTION=VZOR\n") +
                          "\n",
                      {}, base.string()),
            0)
      << output_ << log_;
  const std::string before = describe(keep("before.dxf"));
  ASSERT_FALSE(before.empty()) << failure_;
  productCommands();
  const std::string after =
      run("BUBBLE_CHANGE_BY\npick 800,0\nwindow 8000,-2000 17000,2000\n\n", {}, (dir_ / "before.dxf").string());
  ASSERT_FALSE(after.empty()) << failure_ << log_;

  std::vector<std::string> inserts = linesOfType(after, "INSERT");
  EXPECT_EQ(inserts.size(), 3u) << after;
  for (const std::string& insert : inserts) {
    EXPECT_EQ(insert.find("block=VLPOSITION"), std::string::npos) << insert;
    EXPECT_NE(insert.find("1000:VZOR"), std::string::npos) << insert;
  }
  std::size_t sevens = 0;
  for (std::size_t at = after.find("tag=NUM1 text=7 "); at != std::string::npos; at = after.find("tag=NUM1 text=7 ", at + 1))
    ++sevens;
  EXPECT_EQ(sevens, 3u) << after;
  // Each keeps its kind: the older bubble beside its line, the description
  // with its one leader.
  std::vector<std::string> older = insertAt(after, "(10000,0)"), description = insertAt(after, "(15000,0)");
  ASSERT_FALSE(older.empty()) << after;
  ASSERT_FALSE(description.empty()) << after;
  EXPECT_NE(older[0].find("1001:VL_BUBBLE_VLTOOLS;1070:2;"), std::string::npos) << older[0];
  EXPECT_NE(description[0].find("1001:VL_BUBBLE_VLTOOLS;1070:5;"), std::string::npos) << description[0];
  EXPECT_EQ(linesOfType(after, "LINE"), linesOfType(before, "LINE"));
  EXPECT_EQ(linesOfType(after, "LEADER"), linesOfType(before, "LEADER"));
}

// Escape at either prompt leaves the drawing as it was.
TEST_F(BubbleUpdate, EscapeLeavesTheDrawingUnchanged) {
  ASSERT_EQ(runScript("BUBBLETEST\n" +
                      writeCase("bubbles.ini", "[BUBBLE1]\nKIND=5\nPOINTS=0,0;1000,1000\nMASK_MASK=&N\nMASK_DESC=7\n"
                                               "[BUBBLE2]\nKIND=3\nPOINTS=5000,0\nMASK_MASK=&N\nMASK_DESC=3\n") +
                      "\n"),
            0)
      << output_ << log_;
  const std::string before = describe(keep("before.dxf"));
  ASSERT_FALSE(before.empty()) << failure_;
  productCommands();
  for (const char* script : {"BUBBLE_CHANGE_BY\nescape\n", "BUBBLE_CHANGE_BY\npick 5500,0\nescape\n"}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(run(script, {}, (dir_ / "before.dxf").string()), before) << failure_ << log_;
  }
}

// Two host processes on one library folder: the second store gets no lock,
// works read only and its close leaves the files as they were; the first
// writes when it closes.
TEST_F(BubbleUpdate, SecondProcessWorksReadOnly) {
  const fs::path lib = libraries();
  std::ofstream(lib / "vl_bubble_template.ini", std::ios::binary) << "[Dvere]\r\nSIZE=12\r\n";
  std::ofstream(lib / "vl_bubble_texts.dat", std::ios::binary).write("\0\0\0\0", 4);
  auto store = [&](const std::string& name, const std::string& keys) {
    return "BUBBLESTORE\n" + writeCase(name + ".ini", "[STORE]\n" + keys) + "\n";
  };
  auto result = [&](const std::string& name, const char* key) {
    std::string text = vl::testing::readFile(casePath(name + ".ini"));
    std::size_t at = text.find(std::string(key) + "=");
    return at == std::string::npos ? std::string() : text.substr(at + std::strlen(key) + 1, 1);
  };
  ASSERT_EQ(runScript(store("first", "ADD_TEXT=prvni\n"), {}, {}, "first"), 0) << output_ << log_;
  ASSERT_EQ(result("first", "MASKS_READ_ONLY"), "0");
  const fs::path masks = lib / "vl_bubble_masks.dat", texts = lib / "vl_bubble_texts.dat";
  ASSERT_TRUE(fs::exists(masks));
  for (const fs::path& file : {masks, texts}) fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(2));
  const auto masksTime = fs::last_write_time(masks), textsTime = fs::last_write_time(texts);
  const std::string masksBytes = vl::testing::readFile(masks), textsBytes = vl::testing::readFile(texts);

  // The holder: loaded, it waits for the go before it closes.
  std::ofstream(dir_ / "holder.scr", std::ios::binary)
      << store("holder", "ADD_TEXT=druhy\nSIGNAL=C:\\cases\\loaded.ini\nWAIT=C:\\cases\\go.ini\n");
  vl::testing::CommandRun held;
  std::thread holder([&] { held = vl::testing::runHost(hostOptions("holder", {}, "holder.dxf"), dir_, hostEnvironment()); });
  for (int i = 0; i < 3000 && !fs::exists(casePath("loaded.ini")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(casePath("loaded.ini")));

  EXPECT_EQ(runScript(store("second", "ADD_TEXT=treti\n"), {}, {}, "second"), 0) << output_ << log_;
  EXPECT_EQ(result("second", "RESULT"), "1");
  EXPECT_EQ(result("second", "MASKS_READ_ONLY"), "1");
  EXPECT_EQ(result("second", "TEXTS_READ_ONLY"), "1");
  EXPECT_EQ(result("second", "TEMPLATES_READ_ONLY"), "1");
  EXPECT_NE(log_.find("message box"), std::string::npos) << "vlcore tells the user: " << log_;
  EXPECT_EQ(fs::last_write_time(masks), masksTime);
  EXPECT_EQ(fs::last_write_time(texts), textsTime);
  EXPECT_EQ(vl::testing::readFile(masks), masksBytes);
  EXPECT_EQ(vl::testing::readFile(texts), textsBytes);

  std::ofstream(casePath("go.ini")) << "[GO]\r\n";
  holder.join();
  EXPECT_EQ(held.exitCode, 0) << held.output;
  EXPECT_NE(fs::last_write_time(texts), textsTime);
  std::string written = vl::testing::readFile(texts);
  EXPECT_NE(written.find("druhy"), std::string::npos);
  EXPECT_EQ(written.find("treti"), std::string::npos);
}

}  // namespace
