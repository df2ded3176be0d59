#pragma once
// Sample mark-up pages shared by the sweep and the renderings.

namespace HtmlSamples {

inline const char* Styles()
{
    return "<h1>Kavri rich text</h1><br>"
           "Plain, <b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s> and "
           "<span style=o>overlined</span> words; <font color=#cc0000 size=4>red and larger</font>, "
           "<font bgcolor=yellow>marked</font>, <code>code()</code> and <small>small</small> print.<br>"
           "<center>centred &bull; line</center><br><right>right aligned &euro;&pound;</right><br>"
           "<justify>Justified text spreads the room of every soft-broken line over its spaces, "
           "while the last line of the paragraph keeps its natural spacing.</justify><br>"
           "<hr width=80% size=2 color=steelblue><br>"
           "Tabs:<t>one<t>two<t=2>three &lt;tag&gt; &amp;amp; &copy;&reg;&trade;<br>"
           "<span class=cpp-comment>// a comment styled by its class</span><br>"
           "E = mc<sup>2</sup> and H<sub>2</sub>O in body text<br>"
           "<h6>a footnote in the small heading</h6>";
}

inline const char* Table()
{
    return "<center><b>Weekly figures</b></center>"
           "<table border=1 cellpadding=3 cellspacing=2 bordercolor=#336699 bgcolor=#eef4ff>"
           "<tr><td bgcolor=#336699><font color=white><b>Day</b></font></td>"
           "<td bgcolor=#336699 colspan=2><font color=white><b>Values</b></font></td></tr>"
           "<tr><td>Monday</td><td align=right>12</td><td>low</td></tr>"
           "<tr><td rowspan=2 valign=middle>Tue/Wed</td><td>30</td><td bgeffect=hgradient "
           "bgcolor=#ffffff bgendcolor=#ff9900>rising</td></tr>"
           "<tr><td>44</td><td><table border=1 borderstyle=dashed cellpadding=1><tr><td>in</td>"
           "<td>nested</td></tr></table></td></tr>"
           "<tr><td width=60>fixed width cell with wrapping text</td><td colspan=2 "
           "bgeffect=vgradient bgcolor=#ffffff bgendcolor=#99cc99>total: 86</td></tr>"
           "</table>after the table";
}

inline const char* Links()
{
    return "<b>Links</b><br>"
           "Open <a href=\"http://example.invalid/\">the web site</a>, or send "
           "<a msg=\"ping\">a message</a> to the owner.<br>"
           "A long link <a href=\"file.txt\">wraps over more than one line of the label</a> "
           "and stays one link.<br>"
           "<table border=1><tr><td><a href=cell>link in a cell</a></td></tr></table>";
}

// An image page needs bitmap handles: `bitmap` a plain picture, `strip` a strip of frames.
inline const char* ImagesFormat()
{
    return "<b>Images</b><br>"
           "A bitmap <bmp handle=%d> with a shadow <bmp handle=%d style=s> half size "
           "<bmp handle=%d width=50%% height=50%% style=g><br>"
           "<vcenter>Strip frames <ilst handle=%d index=0> <ilst handle=%d index=2 style=ls> "
           "and a linked one <a href=x><ilst handle=%d index=3 style=d hotstyle=l></a></vcenter>";
}

// Broken and hostile mark-up: every prefix must prepare and draw.
inline const char* Malformed()
{
    return "a<<b <b <i>x</b></i><table><tr><td colspan=9999999>big<td rowspan=-5>neg"
           "<tr><table><tr><td>deep<table><td>deeper</table>"
           "<br=2000000000><t=99999999><hr width=-50% size=70000><font size=90pt>huge</font>"
           "<a href=\"unterminated><span style=\"-+bio\">q</span>&amp;lt;&lt;&gt;<";
}

} // namespace HtmlSamples
