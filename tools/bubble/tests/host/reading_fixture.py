# Writes a drawing of bubbles of every generation as other programs and
# older versions left them, for the reader's tests (python3-ezdxf):
#   reading_fixture.py <drawing.dxf>
# In model space, in this order:
#   an older bubble's leader (before its bubble), the older bubble
#   VLPOSITION1 at (0,0), X scale 2: T1 = 12, T2 = P, tag 2, S2 element;
#   a description VLPOSITION5 at (5000,0) with VL_ASSOCDESC1 "D1" and two
#   text lines (a line feed is "^J" in a drawing file), and its LEADER;
#   a copied bubble: two leaders of id C/1, then its two inserts at
#   (10000,0) and (20000,0), each leader ending near one of them (the
#   second leader near the first insert);
#   a leader of id L/1 without its bubble;
#   a current bubble with data lines T1_0 a, T1_1 b at (30000,0);
#   a divided bubble NUM1 D12, NUM2 L under the mask &L at (35000,0);
#   a hexagon VL_BUBBLE_1_6_30 at (40000,0);
#   a bubble with the data lines T1_0 x and T1_4000000000 y at (45000,0);
#   a bubble of the block VL_BUBBLE_1_4000000000_0 at (50000,0);
#   a plain block reference with an attribute.
import sys
import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
for app in ("VL_SCALED_BUBBLE", "VL_BUBBLE_VLTOOLS", "VL_LT_ELEM", "VL_LT_DESC", "ACTION", "VL_ASSOCDESC1", "OTHER"):
    doc.appids.new(app)
for name in ("VLPOSITION1", "VLPOSITION5", "VL_BUBBLE_1_0_0", "VL_BUBBLE_2_0_0", "VL_BUBBLE_1_6_30",
             "VL_BUBBLE_1_4000000000_0", "PLAIN"):
    block = doc.blocks.new(name=name)
    block.add_circle((0, 0), 1)


def bubble_xdata(e, bubble_id, kind, mask, desc, action="AKCE"):
    e.set_xdata("VL_SCALED_BUBBLE", [(1000, bubble_id)])
    e.set_xdata("VL_BUBBLE_VLTOOLS", [(1070, kind), (1070, 0), (1000, mask), (1000, desc), (1070, 0),
                                      (1070, 0), (1000, ""), (1000, action)])


def attrib(insert, tag, text, at, flags=8, height=250, align=None):
    attributes = {"flags": flags, "height": height, "layer": "POZICE_TEXT"}
    if align is not None:
        attributes["align_point"] = align
    insert.add_attrib(tag, text, at, dxfattribs=attributes)


def current(name, at, bubble_id, kind, mask, desc, texts, data=()):
    insert = msp.add_blockref(name, at, dxfattribs={"xscale": 500, "yscale": 500, "zscale": 500,
                                                    "layer": "POZICE"})
    bubble_xdata(insert, bubble_id, kind, mask, desc)
    for tag, text in texts:
        attrib(insert, tag, text, at)
    for tag, text in data:
        attrib(insert, tag, text, at, flags=9)
    return insert


# An older bubble and its leader, the leader first.
leader = msp.add_line((1, 0), (-800, 600))
leader.set_xdata("VL_LT_ELEM", [(1000, "BE")])
old = msp.add_blockref("VLPOSITION1", (0, 0), dxfattribs={"xscale": 2, "yscale": 2, "layer": "STARA"})
old.set_xdata("VL_LT_ELEM", [(1000, "POZ")])
old.set_xdata("VL_LT_DESC", [(1000, "Dveře"), (1000, ""), (1000, "Vnitřní")])
attrib(old, "T1", "12", (0, 0), flags=0, height=300)
attrib(old, "T2", "P", (0, -400), flags=0, height=300, align=(0, -400))
attrib(old, "2", "800 x 2100", (0, 0), flags=1)
attrib(old, "S2", "Jednokřídlé", (0, 0), flags=1)

# A description and its leader.
desc = msp.add_blockref("VLPOSITION5", (5000, 0), dxfattribs={"xscale": 400, "yscale": 400})
desc.set_xdata("VL_ASSOCDESC1", [(1000, "D1"), (1070, 0), (1000, "první řádek^J"), (1000, "druhý")])
attrib(desc, "NUM1", "A", (5000, 0), flags=0)
attrib(desc, "NUM2", "B", (5000, 0), flags=0)
desc_leader = msp.add_leader([(6000, 1000), (5300, 300)])
desc_leader.set_xdata("VL_ASSOCDESC1", [(1000, "D1")])

# A copied bubble: both leaders of the id first.
for end in ((20400, 300), (10400, 300)):
    copied = msp.add_leader([(end[0] + 1000, 1000), end])
    bubble_xdata(copied, "C/1", 5, "&N", "7")
for x in (10000, 20000):
    current("VL_BUBBLE_1_0_0", (x, 0), "C/1", 5, "&N", "7", [("NUM1", "7")])

# A leader selected without its bubble.
lonely = msp.add_leader([(60000, 1000), (60400, 300)])
bubble_xdata(lonely, "L/1", 5, "&N", "8")

current("VL_BUBBLE_1_0_0", (30000, 0), "T/1", 3, "&N", "3", [("NUM1", "3")], [("T1_0", "a"), ("T1_1", "b")])
current("VL_BUBBLE_2_0_0", (35000, 0), "M/1", 3, "&L", "D12/L", [("NUM1", "D12"), ("NUM2", "L")])
current("VL_BUBBLE_1_6_30", (40000, 0), "H/1", 3, "&N", "6", [("NUM1", "6")])
current("VL_BUBBLE_1_0_0", (45000, 0), "X/1", 3, "&N", "4", [("NUM1", "4")],
        [("T1_0", "x"), ("T1_4000000000", "y")])
current("VL_BUBBLE_1_4000000000_0", (50000, 0), "S/1", 3, "&N", "5", [("NUM1", "5")])

plain = msp.add_blockref("PLAIN", (70000, 0))
plain.set_xdata("OTHER", [(1000, "keep")])
plain.add_attrib("NOTE", "hello", (70000, 0))

doc.saveas(sys.argv[1])
