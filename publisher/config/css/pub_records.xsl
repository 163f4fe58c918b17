<?xml version="1.0" encoding="UTF-8"?>
<!-- The structured module types as labelled records: fault reporting
     (detected, correlated, isolated and observed faults as tables of fault
     code, fault, detection, item and replaceable unit), crew drill
     conditions, the products cross-reference table, and the labelled record
     of the fields no table holds. A record is a two-column table of field
     names in the run's language ($wFieldNames of the including sheet:
     "|name=Word|...") and values; a field holding fields is a record of its
     own; a field without a word prints its name as words ("block grouping
     value"), never the element's name. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- The run's word for a field or attribute name; the name itself without one. -->
  <xsl:template name="fieldName">
    <xsl:param name="name" select="local-name()"/>
    <xsl:variable name="word" select="substring-before(substring-after($wFieldNames, concat('|', $name, '=')), '|')"/>
    <xsl:choose>
      <xsl:when test="$word != ''"><xsl:value-of select="$word"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="nameAsWords"><xsl:with-param name="name" select="$name"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- "blockGroupingValue" as "Block grouping value". -->
  <xsl:template name="nameAsWords">
    <xsl:param name="name"/>
    <xsl:param name="first" select="true()"/>
    <xsl:if test="$name != ''">
      <xsl:variable name="c" select="substring($name, 1, 1)"/>
      <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
      <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
      <xsl:choose>
        <xsl:when test="$first"><xsl:value-of select="translate($c, $lower, $upper)"/></xsl:when>
        <xsl:when test="contains($upper, $c)"><xsl:value-of select="concat(' ', translate($c, $upper, $lower))"/></xsl:when>
        <xsl:when test="$c = ':' or $c = '-' or $c = '_'"><xsl:text> </xsl:text></xsl:when>
        <xsl:otherwise><xsl:value-of select="$c"/></xsl:otherwise>
      </xsl:choose>
      <xsl:call-template name="nameAsWords">
        <xsl:with-param name="name" select="substring($name, 2)"/>
        <xsl:with-param name="first" select="false()"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- The attributes of a field that carry data, not identifiers or links. -->
  <xsl:template name="dataAttributes">
    <xsl:param name="depth" select="0"/>
    <xsl:for-each select="@*[not(starts-with(name(), 'vx') or starts-with(name(), 'xlink:') or name() = 'id' or
      name() = 'applicRefId' or name() = 'changeMark' or name() = 'changeType' or
      name() = 'reasonForUpdateRefIds')]">
      <tr>
        <td class="DefTerm">
          <xsl:value-of select="substring($indent, 1, 3 * $depth)"/>
          <xsl:call-template name="fieldName"><xsl:with-param name="name" select="name()"/></xsl:call-template>
        </td>
        <td class="DefText">
          <xsl:value-of select="."/>
          <xsl:variable name="meaning" select="../@*[name() = concat('vxbrex-', name(current()))]"/>
          <xsl:if test="$meaning != ''"><xsl:value-of select="concat(' (', $meaning, ')')"/></xsl:if>
        </td>
      </tr>
    </xsl:for-each>
  </xsl:template>
  <xsl:variable name="indent" select="'&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;&#160;'"/>

  <!-- A record: one table whose rows are the fields; the fields of a field
       follow it, indented, so that no table stands inside another. -->
  <xsl:template match="*" mode="record">
    <xsl:call-template name="applicLine"/>
    <table class="Record">
      <colgroup><col width="1"/><col width="3"/></colgroup>
      <xsl:apply-templates select="." mode="fields"/>
    </table>
  </xsl:template>
  <xsl:template match="*" mode="fields">
    <xsl:param name="depth" select="0"/>
    <xsl:call-template name="dataAttributes"><xsl:with-param name="depth" select="$depth"/></xsl:call-template>
    <xsl:for-each select="*[not(self::vxinfo or self::vxlink or self::applic)][normalize-space(.) != '' or
      @*[not(starts-with(name(), 'vx'))]]">
      <xsl:variable name="parts" select="self::simplePara or self::para or self::dmRef or self::externalPubRef or
        self::preliminaryRqmts or self::closeRqmts or self::internalRef"/>
      <xsl:variable name="branch" select="not($parts) and *[not(self::vxinfo)] and not(simplePara or para)"/>
      <tr>
        <td class="DefTerm">
          <xsl:value-of select="substring($indent, 1, 3 * $depth)"/>
          <xsl:call-template name="fieldName"/>
        </td>
        <td class="DefText">
          <!-- A field for part of the product says for which; the parts the other sheets print say it themselves. -->
          <xsl:if test="not($parts)"><xsl:call-template name="applicLine"/></xsl:if>
          <xsl:choose>
            <!-- Parts the other sheets print: paragraphs, references, requirements. -->
            <xsl:when test="$parts"><xsl:apply-templates select="."/></xsl:when>
            <xsl:when test="$branch"/>
            <xsl:otherwise><xsl:apply-templates select="node()"/></xsl:otherwise>
          </xsl:choose>
          <xsl:text> </xsl:text>
        </td>
      </tr>
      <xsl:choose>
        <xsl:when test="$branch">
          <xsl:apply-templates select="." mode="fields"><xsl:with-param name="depth" select="$depth + 1"/></xsl:apply-templates>
        </xsl:when>
        <xsl:when test="not($parts)">
          <xsl:call-template name="dataAttributes"><xsl:with-param name="depth" select="$depth + 1"/></xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Fault reporting: one labelled table per fault. -->
  <xsl:template match="faultReporting">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>
  <xsl:template match="detectedFault | correlatedFault | isolatedFault | observedFault">
    <div class="Group">
      <xsl:call-template name="applicLine"/>
      <div class="GroupTitle">
        <xsl:choose>
          <xsl:when test="self::correlatedFault"><xsl:value-of select="$wCorrelatedFaults"/></xsl:when>
          <xsl:otherwise>
            <xsl:value-of select="normalize-space(concat($wFault, ' ', @faultCode))"/>
            <xsl:if test="normalize-space(faultDescr/descr) != ''">
              <xsl:value-of select="concat(': ', normalize-space(faultDescr/descr))"/>
            </xsl:if>
          </xsl:otherwise>
        </xsl:choose>
      </div>
      <table class="Record">
        <colgroup><col width="1"/><col width="3"/></colgroup>
        <xsl:call-template name="faultRow">
          <xsl:with-param name="label" select="$wFaultCode"/>
          <xsl:with-param name="value" select="@faultCode"/>
        </xsl:call-template>
        <xsl:for-each select="basicCorrelatedFaults/*">
          <tr>
            <td class="DefTerm"><xsl:value-of select="$wFaultCode"/></td>
            <td class="DefText">
              <xsl:value-of select="normalize-space(concat(fault/@faultCode, @faultCode, ' '))"/>
              <xsl:if test="normalize-space(faultDescr/descr) != ''"><xsl:value-of select="concat(': ', normalize-space(faultDescr/descr))"/></xsl:if>
              <xsl:text> </xsl:text>
            </td>
          </tr>
        </xsl:for-each>
        <xsl:call-template name="faultRow">
          <xsl:with-param name="label" select="$wDetection"/>
          <xsl:with-param name="value" select="detectionInfo/@detectionType | .//faultContext"/>
        </xsl:call-template>
        <xsl:for-each select="detectionInfo/detectedLruItem/lru | detectionInfo/*/lru[not(parent::detectedLruItem)]">
          <tr>
            <td class="DefTerm"><xsl:value-of select="$wDetectedItem"/></td>
            <td class="DefText"><xsl:apply-templates select="." mode="faultItem"/></td>
          </tr>
        </xsl:for-each>
        <xsl:for-each select=".//lruItem/lru | .//locateAndRepairLruItem/lru">
          <tr>
            <td class="DefTerm"><xsl:value-of select="$wReplaceableUnit"/></td>
            <td class="DefText">
              <xsl:apply-templates select="." mode="faultItem"/>
              <xsl:for-each select="../faultIsolationTest">
                <div>
                  <xsl:value-of select="normalize-space(concat($wTest, ': ', testDescr/testName, ' ', @testCode))"/>
                  <xsl:for-each select="testProcedure//dmRef"><xsl:text> </xsl:text><xsl:apply-templates select="."/></xsl:for-each>
                </div>
              </xsl:for-each>
              <xsl:for-each select="../repair//dmRef | ../repair//externalPubRef">
                <div><xsl:value-of select="concat($wRepair, ': ')"/><xsl:apply-templates select="."/></div>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:for-each>
        <xsl:for-each select="remarks">
          <tr>
            <td class="DefTerm"><xsl:value-of select="$wRemarks"/></td>
            <td class="DefText"><xsl:apply-templates select="*"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </div>
  </xsl:template>
  <xsl:template name="faultRow">
    <xsl:param name="label"/>
    <xsl:param name="value"/>
    <xsl:if test="normalize-space($value) != ''">
      <tr>
        <td class="DefTerm"><xsl:value-of select="$label"/></td>
        <td class="DefText">
          <xsl:for-each select="$value">
            <xsl:value-of select="normalize-space(.)"/>
            <xsl:if test="position() != last()">; </xsl:if>
          </xsl:for-each>
        </td>
      </tr>
    </xsl:if>
  </xsl:template>
  <!-- An item of a fault: its name, part number and manufacturer. -->
  <xsl:template match="lru" mode="faultItem">
    <xsl:call-template name="nameAndShortName"/>
    <xsl:variable name="number" select="normalize-space(concat(identNumber/partAndSerialNumber/partNumber, ' ',
      identNumber/manufacturerCode))"/>
    <xsl:if test="$number != ''"><xsl:value-of select="concat(' (', $wPartNumber, ' ', $number, ')')"/></xsl:if>
    <xsl:apply-templates select="functionalItemRef"/>
    <xsl:text> </xsl:text>
  </xsl:template>

  <!-- Products cross-reference table: one row per product, one column per
       property or condition, headed by the name the applicability or
       condition cross-reference table gives it (else its identifier). -->
  <xsl:template match="productCrossRefTable">
    <xsl:variable name="properties" select="product/assign[not(@applicPropertyIdent =
      preceding::assign[ancestor::productCrossRefTable]/@applicPropertyIdent)]"/>
    <div class="TableBlock">
      <div class="TabTitle"><xsl:value-of select="$wProducts"/></div>
      <table class="TabFrame">
        <thead>
          <tr>
            <xsl:for-each select="$properties">
              <th class="CellHead">
                <xsl:choose>
                  <xsl:when test="normalize-space(vxlink/@text) != ''"><xsl:value-of select="normalize-space(vxlink/@text)"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="@applicPropertyIdent"/></xsl:otherwise>
                </xsl:choose>
              </th>
            </xsl:for-each>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="product">
            <xsl:variable name="product" select="."/>
            <tr>
              <xsl:for-each select="$properties">
                <td class="CellRule">
                  <xsl:value-of select="concat($product/assign[@applicPropertyIdent = current()/@applicPropertyIdent]/@applicPropertyValue, ' ')"/>
                </td>
              </xsl:for-each>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- Crew drills: the conditions of a branch and named procedures. -->
  <xsl:template match="if | elseIf">
    <div class="Step">
      <p class="Question"><xsl:apply-templates select="caseCond/node()"/></p>
      <xsl:apply-templates select="*[not(self::caseCond)]"/>
    </div>
  </xsl:template>
  <xsl:template match="crewProcedureName">
    <p class="Para"><b><xsl:apply-templates select="*/node() | text()"/></b></p>
  </xsl:template>
</xsl:stylesheet>
