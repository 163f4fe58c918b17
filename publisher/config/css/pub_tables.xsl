<?xml version="1.0" encoding="UTF-8"?>
<!-- CALS tables of the print pages: column widths from colspec, spans from
     namest/nameend, spanspec and morerows, frames and rules, header rows that
     the layout repeats after a page break, "Table N" captions. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template match="table">
    <div class="TableBlock">
      <xsl:call-template name="applicLine"/>
      <xsl:if test="title">
        <div class="TabTitle">
          <xsl:value-of select="concat($wTable, ' ', vxinfo/@num, '  ')"/>
          <xsl:apply-templates select="title/node()"/>
        </div>
      </xsl:if>
      <xsl:apply-templates select="tgroup | graphic"/>
    </div>
  </xsl:template>
  <xsl:template match="table/graphic">
    <div class="Graphic"><xsl:if test="@vxfile"><img src="{@vxfile}"/></xsl:if></div>
  </xsl:template>

  <!-- The position of a column name among the group's colspecs (1-based; 0 when unknown). -->
  <xsl:template name="columnOf">
    <xsl:param name="group"/>
    <xsl:param name="name"/>
    <xsl:variable name="spec" select="$group/colspec[@colname = $name]"/>
    <xsl:choose>
      <xsl:when test="$spec/@colnum"><xsl:value-of select="$spec/@colnum"/></xsl:when>
      <xsl:when test="$spec"><xsl:value-of select="count($spec/preceding-sibling::colspec) + 1"/></xsl:when>
      <xsl:otherwise>0</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="tgroup">
    <xsl:variable name="frame" select="ancestor::table[1]/@frame"/>
    <table class="{substring('TabFrameTabNone', 1 + 8 * number($frame = 'none'), 8)}">
      <xsl:if test="colspec">
        <colgroup>
          <xsl:for-each select="colspec">
            <xsl:choose>
              <xsl:when test="@vxcolwidth"><col width="{translate(@vxcolwidth, '*', '')}"/></xsl:when>
              <xsl:otherwise><col width="{translate(@colwidth, '*', '')}"/></xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </colgroup>
      </xsl:if>
      <xsl:if test="thead">
        <thead><xsl:apply-templates select="thead/row"><xsl:with-param name="head" select="true()"/></xsl:apply-templates></thead>
      </xsl:if>
      <tbody><xsl:apply-templates select="tbody/row"/></tbody>
      <xsl:if test="tfoot">
        <tfoot><xsl:apply-templates select="tfoot/row"/></tfoot>
      </xsl:if>
    </table>
  </xsl:template>

  <!-- A row authored for part of the product: its "Applicable to:" line on a
       row of its own above it, across the table (in its first cell where a
       row above reaches down into it). -->
  <xsl:template match="row">
    <xsl:param name="head" select="false()"/>
    <xsl:variable name="applic" select="key('ids', @applicRefId)/parent::applic"/>
    <xsl:variable name="applicRow" select="$applic and not(preceding-sibling::row/entry[@morerows &gt; 0])"/>
    <xsl:if test="$applicRow">
      <tr>
        <td class="CellRule" colspan="{substring(ancestor::tgroup[1]/@cols, 1, 1 div boolean(ancestor::tgroup[1]/@cols))}{
          substring(count(entry), 1, 1 div not(ancestor::tgroup[1]/@cols))}">
          <xsl:call-template name="applicLine"/>
        </td>
      </tr>
    </xsl:if>
    <tr>
      <xsl:for-each select="entry">
        <xsl:variable name="ruled" select="concat(@rowsep, @colsep, ancestor::table[1]/@frame) != '00none' and
          concat(@rowsep, @colsep) != '00'"/>
        <xsl:element name="{substring('tdth', 1 + 2 * number($head), 2)}">
          <xsl:attribute name="class">
            <xsl:choose>
              <xsl:when test="$head">CellHead</xsl:when>
              <xsl:when test="$ruled">CellRule</xsl:when>
              <xsl:otherwise>CellPlain</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <!-- A span across columns, from the entry's column names or its span's;
               an entry with neither starts and ends in one column. -->
          <xsl:if test="@namest or @nameend or @spanname">
            <xsl:variable name="group" select="ancestor::tgroup[1]"/>
            <xsl:variable name="spanspec" select="$group/spanspec[@spanname = current()/@spanname]"/>
            <xsl:variable name="first">
              <xsl:call-template name="columnOf">
                <xsl:with-param name="group" select="$group"/>
                <xsl:with-param name="name" select="concat(@namest, $spanspec/@namest)"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:variable name="last">
              <xsl:call-template name="columnOf">
                <xsl:with-param name="group" select="$group"/>
                <xsl:with-param name="name" select="concat(@nameend, $spanspec/@nameend)"/>
              </xsl:call-template>
            </xsl:variable>
            <xsl:if test="$last &gt; $first and $first &gt; 0">
              <xsl:attribute name="colspan"><xsl:value-of select="$last - $first + 1"/></xsl:attribute>
            </xsl:if>
          </xsl:if>
          <xsl:if test="@morerows &gt; 0">
            <xsl:attribute name="rowspan"><xsl:value-of select="@morerows + 1"/></xsl:attribute>
          </xsl:if>
          <xsl:if test="@valign"><xsl:attribute name="valign"><xsl:value-of select="@valign"/></xsl:attribute></xsl:if>
          <xsl:if test="$applic and not($applicRow) and position() = 1">
            <xsl:for-each select=".."><xsl:call-template name="applicLine"/></xsl:for-each>
          </xsl:if>
          <xsl:call-template name="cellContent"/>
        </xsl:element>
      </xsl:for-each>
    </tr>
  </xsl:template>

  <!-- A cell's content: its text directly, or its block children. -->
  <xsl:template name="cellContent">
    <xsl:choose>
      <xsl:when test="para | warning | caution | note | randomList | sequentialList | figure">
        <xsl:apply-templates select="*[not(self::vxinfo)]"/>
      </xsl:when>
      <xsl:otherwise><xsl:apply-templates/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
