<?xml version="1.0" encoding="UTF-8"?>
<!-- The maintenance allocation chart: one row per function of a group (its
     qualifier), with the group's number, its item and skill level, the
     function, the time the function takes at each maintenance level in that
     level's column (a mark where the level is named without a time), the
     codes of its tools and remarks; then the chart's tools list (code, level,
     name) and remarks list (code, remark) as tables. Column names are the
     run's words; a coded value prints its meaning where the business rules
     give one (vxbrex-NAME), else the code. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template match="maintAllocation">
    <xsl:variable name="levels" select=".//@maintLevelCode[not(. = ../preceding::*[ancestor::maintAllocation]/@maintLevelCode or
      . = ../ancestor::*/@maintLevelCode)]"/>
    <xsl:variable name="rows" select=".//maintQualifier | .//maintFunction[not(ancestor::maintQualifier)]"/>
    <xsl:variable name="groups" select=".//maintAllocationGroup/groupNumber"/>
    <xsl:variable name="tools" select=".//toolsRefs"/>
    <div class="TableBlock">
      <div class="TabTitle">
        <xsl:value-of select="$wMaintAllocation"/>
        <xsl:if test="title"><xsl:text> &#8211; </xsl:text><xsl:apply-templates select="title/node()"/></xsl:if>
      </div>
      <table class="TabFrame">
        <colgroup>
          <xsl:if test="$groups"><col width="1"/></xsl:if>
          <col width="3"/><col width="3"/>
          <xsl:for-each select="$levels"><col width="2"/></xsl:for-each>
          <xsl:if test="$tools"><col width="2"/></xsl:if>
          <col width="2"/>
        </colgroup>
        <thead>
          <tr>
            <xsl:if test="$groups"><th class="CellHead"><xsl:value-of select="$wGroup"/></th></xsl:if>
            <th class="CellHead"><xsl:value-of select="$wItem"/></th>
            <th class="CellHead"><xsl:value-of select="$wFunction"/></th>
            <xsl:for-each select="$levels">
              <xsl:sort select="."/>
              <th class="CellHead"><xsl:call-template name="levelName"><xsl:with-param name="code" select="."/></xsl:call-template></th>
            </xsl:for-each>
            <xsl:if test="$tools"><th class="CellHead"><xsl:value-of select="$wTools"/></th></xsl:if>
            <th class="CellHead"><xsl:value-of select="$wRemarks"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="$rows">
            <xsl:variable name="row" select="."/>
            <xsl:variable name="function" select="descendant-or-self::maintFunction[1]"/>
            <xsl:variable name="group" select="ancestor::maintAllocationGroup[1]"/>
            <tr>
              <xsl:if test="$groups">
                <td class="CellRule"><xsl:value-of select="concat(normalize-space($group/groupNumber), ' ')"/></td>
              </xsl:if>
              <td class="CellRule">
                <xsl:call-template name="applicLine"><xsl:with-param name="of" select="$group | $row | $function"/></xsl:call-template>
                <xsl:call-template name="allocationItem"><xsl:with-param name="group" select="$group"/></xsl:call-template>
                <xsl:for-each select="($group/@skillLevelCode | $group/skillLevelCode/@skillLevelCode |
                  $group/skillLevelCode[not(@skillLevelCode)])[1]">
                  <div class="PartData">
                    <xsl:value-of select="concat($wSkillLevel, ': ')"/>
                    <xsl:call-template name="codeText"><xsl:with-param name="code" select="."/></xsl:call-template>
                  </div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:call-template name="functionName"><xsl:with-param name="function" select="$function"/></xsl:call-template>
                <xsl:text> </xsl:text>
              </td>
              <xsl:for-each select="$levels">
                <xsl:sort select="."/>
                <!-- The level's own element (its text the time), else the
                     function or a container naming the level. -->
                <xsl:variable name="level" select="$row/maintLevelGroup/maintLevel[@maintLevelCode = current()]"/>
                <xsl:variable name="at" select="($function/descendant-or-self::*[@maintLevelCode = current()] |
                  $function/ancestor::*[@maintLevelCode = current()][ancestor::maintAllocation])[1]"/>
                <td class="CellRule">
                  <xsl:choose>
                    <xsl:when test="$level">
                      <xsl:value-of select="normalize-space($level[1])"/>
                      <xsl:if test="normalize-space($level[1]) = ''">X</xsl:if>
                    </xsl:when>
                    <xsl:when test="$at and normalize-space($at//taskDuration | $function//taskDuration) != ''">
                      <xsl:for-each select="($at//taskDuration | $function//taskDuration)[1]">
                        <xsl:value-of select="normalize-space(concat(., ' ', @unitOfMeasure))"/>
                      </xsl:for-each>
                    </xsl:when>
                    <xsl:when test="$at">X</xsl:when>
                  </xsl:choose>
                  <xsl:text> </xsl:text>
                </td>
              </xsl:for-each>
              <xsl:if test="$tools">
                <td class="CellRule">
                  <xsl:call-template name="allocationRefs">
                    <xsl:with-param name="refs" select="$row/toolsRefs/internalRef"/>
                    <xsl:with-param name="targets" select="ancestor::maintAllocation[1]//toolsListGroup"/>
                  </xsl:call-template>
                  <xsl:text> </xsl:text>
                </td>
              </xsl:if>
              <td class="CellRule">
                <xsl:call-template name="allocationRefs">
                  <xsl:with-param name="refs" select="$row/remarksRefs/internalRef"/>
                  <xsl:with-param name="targets" select="ancestor::maintAllocation[1]//remarkCode"/>
                </xsl:call-template>
                <xsl:for-each select="ancestor-or-self::*[ancestor::maintAllocation][1]/*[self::remarks or self::remark]">
                  <div><xsl:apply-templates select="node()"/></div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
    <xsl:apply-templates select="toolsList | remarksList"/>
  </xsl:template>

  <!-- The codes of the tools or remarks a function refers to: each target's
       code (a tool's code, a remark code's text), else its identifier. -->
  <xsl:template name="allocationRefs">
    <xsl:param name="refs"/>
    <xsl:param name="targets"/>
    <xsl:for-each select="$refs">
      <xsl:variable name="target" select="$targets[@id = current()/@internalRefId]"/>
      <xsl:choose>
        <xsl:when test="normalize-space($target/toolsListCode) != ''"><xsl:value-of select="normalize-space($target/toolsListCode)"/></xsl:when>
        <xsl:when test="$target[self::remarkCode] and normalize-space($target) != ''"><xsl:value-of select="normalize-space($target)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="@internalRefId"/></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="position() != last()">, </xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- The chart's tools: code, maintenance level and name. -->
  <xsl:template match="maintAllocation/toolsList">
    <div class="TableBlock">
      <div class="TabTitle">
        <xsl:value-of select="$wToolsList"/>
        <xsl:if test="title"><xsl:text> &#8211; </xsl:text><xsl:apply-templates select="title/node()"/></xsl:if>
      </div>
      <table class="TabFrame">
        <colgroup><col width="1"/><col width="2"/><col width="5"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wCodeShort"/></th>
            <th class="CellHead"><xsl:value-of select="$wLevel"/></th>
            <th class="CellHead"><xsl:value-of select="$wName"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="toolsListGroup">
            <tr>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space(toolsListCode), ' ')"/></td>
              <td class="CellRule">
                <xsl:for-each select="(maintLevelCode | @maintLevelCode)[1]">
                  <xsl:call-template name="levelName"><xsl:with-param name="code" select="."/></xsl:call-template>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule"><xsl:apply-templates select="name/node()"/><xsl:text> </xsl:text></td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- The chart's remarks: each code with the remark after it. -->
  <xsl:template match="maintAllocation/remarksList">
    <div class="TableBlock">
      <div class="TabTitle">
        <xsl:value-of select="$wRemarksList"/>
        <xsl:if test="title"><xsl:text> &#8211; </xsl:text><xsl:apply-templates select="title/node()"/></xsl:if>
      </div>
      <table class="TabFrame">
        <colgroup><col width="1"/><col width="7"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wCodeShort"/></th>
            <th class="CellHead"><xsl:value-of select="$wRemarks"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="remarkCode">
            <tr>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space(.), ' ')"/></td>
              <td class="CellRule">
                <xsl:apply-templates select="following-sibling::*[1][self::remarks]/node()"/>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- A maintenance level's name: the business rules' meaning, else the run's word and the level's number. -->
  <xsl:template name="levelName">
    <xsl:param name="code"/>
    <xsl:variable name="meaning" select="($code/../@*[name() = 'vxbrex-maintLevelCode'])[1]"/>
    <xsl:choose>
      <xsl:when test="normalize-space($meaning) != ''"><xsl:value-of select="normalize-space($meaning)"/></xsl:when>
      <xsl:when test="starts-with($code, 'ml') and number(substring($code, 3)) = number(substring($code, 3))">
        <xsl:value-of select="concat($wLevel, ' ', number(substring($code, 3)))"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="concat($wLevel, ' ', $code)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The item of an allocation group: its names and numbers, not those of
       its functions, its group number or its skill level. -->
  <xsl:template name="allocationItem">
    <xsl:param name="group"/>
    <xsl:for-each select="$group/*[not(self::maintQualifier or self::maintFunction or self::maintAllocationGroup or
      self::remarks or self::remark or self::vxinfo or self::groupNumber or self::skillLevelCode)]">
      <xsl:variable name="text">
        <xsl:choose>
          <xsl:when test="self::functionalItemRef | self::dmRef | self::catalogSeqNumberRef"><xsl:apply-templates select="."/></xsl:when>
          <xsl:otherwise><xsl:value-of select="normalize-space(.)"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:if test="normalize-space($text) != ''"><div><xsl:copy-of select="$text"/></div></xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- A function's name: its text, else the meanings of its coded attributes. -->
  <xsl:template name="functionName">
    <xsl:param name="function"/>
    <xsl:variable name="text" select="normalize-space($function/text() | $function/*[not(self::taskDuration or self::vxinfo or
      self::remarks or self::remark)])"/>
    <xsl:choose>
      <xsl:when test="$text != ''"><xsl:value-of select="$text"/></xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="($function | $function/parent::maintQualifier)/@*[not(starts-with(name(), 'vx') or name() = 'id' or
          name() = 'maintLevelCode' or name() = 'applicRefId' or name() = 'changeMark' or name() = 'changeType' or
          name() = 'reasonForUpdateRefIds')]">
          <xsl:call-template name="codeText"><xsl:with-param name="code" select="."/></xsl:call-template>
          <xsl:if test="position() != last()">, </xsl:if>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
