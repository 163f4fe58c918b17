<?xml version="1.0" encoding="UTF-8"?>
<!-- The structured module types as labelled records: schedules (tasks,
     intervals and time limits with thresholds, units and tolerances), fault
     reporting (detected, correlated, isolated and observed faults), crew drill
     conditions, the products cross-reference table and wiring lists. A record
     is a two-column table of field names in the run's language ($wFieldNames
     of the including sheet: "|name=Word|...") and values; a field holding
     fields is a record of its own. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- The run's word for a field or attribute name; the name itself without one. -->
  <xsl:template name="fieldName">
    <xsl:param name="name" select="local-name()"/>
    <xsl:variable name="word" select="substring-before(substring-after($wFieldNames, concat('|', $name, '=')), '|')"/>
    <xsl:choose>
      <xsl:when test="$word != ''"><xsl:value-of select="$word"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
    </xsl:choose>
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
    <table class="Record">
      <colgroup><col width="1"/><col width="3"/></colgroup>
      <xsl:apply-templates select="." mode="fields"/>
    </table>
  </xsl:template>
  <xsl:template match="*" mode="fields">
    <xsl:param name="depth" select="0"/>
    <xsl:call-template name="dataAttributes"><xsl:with-param name="depth" select="$depth"/></xsl:call-template>
    <xsl:for-each select="*[not(self::vxinfo or self::vxlink)][normalize-space(.) != '' or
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

  <!-- A titled record group. -->
  <xsl:template name="recordGroup">
    <xsl:param name="title"/>
    <div class="Group">
      <xsl:call-template name="applicLine"/>
      <div class="GroupTitle"><xsl:value-of select="$title"/></div>
      <xsl:apply-templates select="." mode="record"/>
    </div>
  </xsl:template>

  <!-- Schedules. -->
  <xsl:template match="maintPlanning">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>
  <xsl:template match="taskDefinition">
    <xsl:call-template name="recordGroup">
      <xsl:with-param name="title" select="normalize-space(concat($wTask, ' ', vxinfo/@num, ' ', task/taskDescr))"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template match="timeLimitInfo">
    <xsl:call-template name="recordGroup">
      <xsl:with-param name="title" select="normalize-space(concat($wTimeLimit, ' ', @timeLimitIdent, ' ', equipGroup/equip/name))"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template match="taskGroup">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>
  <xsl:template match="taskItem">
    <xsl:call-template name="recordGroup">
      <xsl:with-param name="title" select="normalize-space(concat($wTask, ' ', @taskSeqNumber, ' ', @taskName))"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template match="inspectionDefinition | toleranceGroup | maintAllocation">
    <xsl:call-template name="recordGroup">
      <xsl:with-param name="title"><xsl:call-template name="fieldName"/></xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <!-- Fault reporting. -->
  <xsl:template match="faultReporting">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>
  <xsl:template match="detectedFault | correlatedFault | isolatedFault | observedFault | basicCorrelatedFaults/*">
    <xsl:call-template name="recordGroup">
      <xsl:with-param name="title">
        <xsl:value-of select="normalize-space(concat($wFault, ' ', @faultCode, ': ', faultDescr/descr))"/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>
  <xsl:template match="basicCorrelatedFaults">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>

  <!-- Products cross-reference table: one row per product, one column per property. -->
  <xsl:template match="productCrossRefTable">
    <xsl:variable name="properties" select="product/assign[not(@applicPropertyIdent =
      preceding::assign[ancestor::productCrossRefTable]/@applicPropertyIdent)]"/>
    <div class="TableBlock">
      <div class="TabTitle"><xsl:value-of select="$wProducts"/></div>
      <table class="TabFrame">
        <thead>
          <tr>
            <xsl:for-each select="$properties">
              <th class="CellHead"><xsl:value-of select="@applicPropertyIdent"/></th>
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

  <!-- Wiring lists: one record per wire, harness, equipment and connection. -->
  <xsl:template match="wiringData | wireGroup | harnessGroup | electricalEquipGroup">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>
  <xsl:template match="wire | harness | electricalEquip">
    <xsl:call-template name="recordGroup">
      <xsl:with-param name="title">
        <xsl:call-template name="fieldName"/>
        <xsl:value-of select="concat(' ', normalize-space((wireIdent/wireNumber | harnessIdent/@harnessNumber |
          @electricalEquipIdent | *[1][not(*)])[1]))"/>
      </xsl:with-param>
    </xsl:call-template>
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
