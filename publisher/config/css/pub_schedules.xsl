<?xml version="1.0" encoding="UTF-8"?>
<!-- Schedules as a technician's tables: the time limits (item, threshold with
     value and unit, tolerance, the task they trigger), the tasks with their
     intervals, the inspections with their task groups (the maintenance
     allocation chart is in pub_allocation.xsl). Column names are the
     run's words; a coded value prints its meaning where the business rules
     give one (vxbrex-NAME), else the code. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- A coded attribute: its meaning where known, else its value. -->
  <xsl:template name="codeText">
    <xsl:param name="code"/>
    <xsl:variable name="meaning" select="$code/../@*[name() = concat('vxbrex-', name($code))]"/>
    <xsl:variable name="word" select="substring-before(substring-after($wCodeMeanings, concat('|', name($code), '.', $code,
      '=')), '|')"/>
    <xsl:choose>
      <xsl:when test="normalize-space($meaning) != ''"><xsl:value-of select="normalize-space($meaning)"/></xsl:when>
      <xsl:when test="$word != ''"><xsl:value-of select="$word"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$code"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- A coded attribute as a line of its own: its field name, then its meaning. -->
  <xsl:template name="labelledCode">
    <xsl:param name="code"/>
    <div>
      <xsl:call-template name="fieldName"><xsl:with-param name="name" select="name($code)"/></xsl:call-template>
      <xsl:text>: </xsl:text>
      <xsl:call-template name="codeText"><xsl:with-param name="code" select="$code"/></xsl:call-template>
    </div>
  </xsl:template>

  <!-- A threshold: value and unit; a tolerance: its value with its kind. -->
  <xsl:template match="threshold" mode="value">
    <xsl:param name="tolerance" select="false()"/>
    <xsl:value-of select="concat(normalize-space(thresholdValue), ' ')"/>
    <xsl:call-template name="codeText"><xsl:with-param name="code" select="@thresholdUnitOfMeasure"/></xsl:call-template>
    <xsl:for-each select="tolerance[$tolerance]">
      <xsl:text> </xsl:text>
      <xsl:apply-templates select="." mode="value"/>
    </xsl:for-each>
    <xsl:for-each select="@thresholdType">
      <xsl:text> (</xsl:text>
      <xsl:call-template name="codeText"><xsl:with-param name="code" select="."/></xsl:call-template>
      <xsl:text>)</xsl:text>
    </xsl:for-each>
  </xsl:template>
  <xsl:template match="tolerance" mode="value">
    <xsl:choose>
      <xsl:when test="@toleranceType = 'plusorminus'">&#177;</xsl:when>
      <xsl:when test="@toleranceType = 'plus'">+</xsl:when>
      <xsl:when test="@toleranceType = 'minus'">&#8722;</xsl:when>
    </xsl:choose>
    <xsl:value-of select="concat(@toleranceValue, ' ')"/>
    <xsl:call-template name="codeText"><xsl:with-param name="code" select="../@thresholdUnitOfMeasure"/></xsl:call-template>
  </xsl:template>

  <!-- The lines of a cell, one per element given; a blank cell without any. -->
  <xsl:template name="cellLines">
    <xsl:param name="items"/>
    <xsl:param name="mode" select="'value'"/>
    <td class="CellRule">
      <xsl:for-each select="$items">
        <div>
          <xsl:choose>
            <xsl:when test="$mode = 'value'"><xsl:apply-templates select="." mode="value"/></xsl:when>
            <xsl:when test="$mode = 'threshold'"><xsl:apply-templates select="." mode="threshold"/></xsl:when>
            <xsl:otherwise><xsl:apply-templates select="."/></xsl:otherwise>
          </xsl:choose>
        </div>
      </xsl:for-each>
      <xsl:text> </xsl:text>
    </td>
  </xsl:template>

  <!-- A limit (interval) of a task or an inspection: its kind, threshold,
       tolerance and range, one line each. -->
  <xsl:template match="limit | limitType" mode="value">
    <xsl:call-template name="limitText"/>
  </xsl:template>
  <!-- In a table with a column of its own for the tolerance. -->
  <xsl:template match="limit | limitType" mode="threshold">
    <xsl:call-template name="limitText"><xsl:with-param name="tolerance" select="false()"/></xsl:call-template>
  </xsl:template>
  <xsl:template name="limitText">
    <xsl:param name="tolerance" select="true()"/>
    <xsl:variable name="kind" select="(@limitUnitType | @limitTypeValue)[1]"/>
    <div>
      <xsl:if test="$kind">
        <xsl:call-template name="codeText"><xsl:with-param name="code" select="$kind"/></xsl:call-template>
        <xsl:if test="threshold"><xsl:text>: </xsl:text></xsl:if>
      </xsl:if>
      <xsl:for-each select="threshold">
        <xsl:apply-templates select="." mode="value"><xsl:with-param name="tolerance" select="$tolerance"/></xsl:apply-templates>
        <xsl:if test="position() != last()">; </xsl:if>
      </xsl:for-each>
    </div>
    <xsl:for-each select="@limitCond">
      <div><xsl:value-of select="concat($wCondition, ': ', .)"/></div>
    </xsl:for-each>
    <!-- A range: its start and its end, each with its tolerance. -->
    <xsl:for-each select="limitRange">
      <div>
        <xsl:call-template name="fieldName"><xsl:with-param name="name" select="'limitRange'"/></xsl:call-template>
        <xsl:text>:</xsl:text>
        <xsl:for-each select="limitRangeFrom | limitRangeTo">
          <xsl:if test="position() != 1">,</xsl:if>
          <xsl:text> </xsl:text>
          <xsl:call-template name="fieldName"/>
          <xsl:text> </xsl:text>
          <xsl:apply-templates select="threshold" mode="value"><xsl:with-param name="tolerance" select="true()"/></xsl:apply-templates>
        </xsl:for-each>
      </div>
    </xsl:for-each>
    <xsl:for-each select="inspectionType/@inspectionTypeCategory">
      <div><xsl:value-of select="concat($wInspectionType, ': ', .)"/></div>
    </xsl:for-each>
  </xsl:template>

  <!-- The item of a time limit: its name, part number and manufacturer. -->
  <xsl:template match="equip" mode="value">
    <xsl:value-of select="normalize-space(name)"/>
    <xsl:for-each select="identNumber">
      <xsl:for-each select="partAndSerialNumber/partNumber[normalize-space(.) != '']">
        <div><xsl:value-of select="concat($wPartNumber, ': ', normalize-space(.))"/></div>
      </xsl:for-each>
      <xsl:for-each select="manufacturerCode[normalize-space(.) != '']">
        <div><xsl:value-of select="concat($wNcage, ': ', normalize-space(.))"/></div>
      </xsl:for-each>
      <xsl:for-each select="partAndSerialNumber/serialNumber[normalize-space(.) != '']">
        <div><xsl:value-of select="concat($wSerialNumber, ': ', normalize-space(.))"/></div>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- The task a time limit or task group names: its references, else its description. -->
  <xsl:template name="taskOf">
    <xsl:param name="owner"/>
    <xsl:for-each select="$owner//dmRef[not(ancestor::preliminaryRqmts)] | $owner//trigger | $owner//taskDescr">
      <div><xsl:apply-templates select="."/></div>
    </xsl:for-each>
  </xsl:template>
  <xsl:template match="trigger | taskDescr">
    <xsl:for-each select="node()">
      <xsl:choose>
        <xsl:when test="self::simplePara | self::para"><xsl:apply-templates select="node()"/><xsl:text> </xsl:text></xsl:when>
        <xsl:otherwise><xsl:apply-templates select="."/></xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="maintPlanning">
    <xsl:variable name="limits" select="timeLimitInfo"/>
    <xsl:if test="$limits">
      <div class="TableBlock">
        <div class="TabTitle"><xsl:value-of select="$wTimeLimits"/></div>
        <table class="TabFrame">
          <colgroup><col width="1"/><col width="4"/><col width="2"/><col width="4"/><col width="2"/><col width="4"/></colgroup>
          <thead>
            <tr>
              <th class="CellHead"><xsl:value-of select="$wNumberShort"/></th>
              <th class="CellHead"><xsl:value-of select="$wItem"/></th>
              <th class="CellHead"><xsl:value-of select="$wQuantity"/></th>
              <th class="CellHead"><xsl:value-of select="$wThreshold"/></th>
              <th class="CellHead"><xsl:value-of select="$wTolerance"/></th>
              <th class="CellHead"><xsl:value-of select="$wTask"/></th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="$limits">
              <tr>
                <td class="CellRule"><xsl:value-of select="concat(@timeLimitIdent, ' ')"/></td>
                <td class="CellRule">
                  <xsl:call-template name="applicLine"/>
                  <xsl:apply-templates select="equipGroup/equip" mode="value"/>
                  <xsl:text> </xsl:text>
                </td>
                <td class="CellRule">
                  <xsl:value-of select="normalize-space(concat(reqQuantity, ' ', reqQuantity/@unitOfMeasure, ' '))"/>
                  <xsl:for-each select="timeLimitCategory/@timeLimitCategoryValue">
                    <xsl:call-template name="labelledCode"><xsl:with-param name="code" select="."/></xsl:call-template>
                  </xsl:for-each>
                  <xsl:text> </xsl:text>
                </td>
                <xsl:call-template name="cellLines">
                  <xsl:with-param name="items" select="timeLimit/limitType | timeLimit/limit"/>
                  <xsl:with-param name="mode" select="'threshold'"/>
                </xsl:call-template>
                <xsl:call-template name="cellLines"><xsl:with-param name="items" select="timeLimit//threshold/tolerance"/></xsl:call-template>
                <td class="CellRule">
                  <xsl:call-template name="taskOf"><xsl:with-param name="owner" select="."/></xsl:call-template>
                  <xsl:for-each select="remarks">
                    <div><xsl:apply-templates select="*"/></div>
                  </xsl:for-each>
                  <xsl:text> </xsl:text>
                </td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </div>
    </xsl:if>
    <xsl:if test="taskDefinition">
      <div class="TableBlock">
        <div class="TabTitle"><xsl:value-of select="$wTasks"/></div>
        <table class="TabFrame">
          <colgroup><col width="1"/><col width="5"/><col width="4"/><col width="3"/></colgroup>
          <thead>
            <tr>
              <th class="CellHead"><xsl:value-of select="$wNumberShort"/></th>
              <th class="CellHead"><xsl:value-of select="$wTask"/></th>
              <th class="CellHead"><xsl:value-of select="$wInterval"/></th>
              <th class="CellHead"><xsl:value-of select="$wTaskKind"/></th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="taskDefinition">
              <tr>
                <td class="CellRule"><xsl:value-of select="concat(@taskIdent, ' ')"/></td>
                <td class="CellRule">
                  <xsl:call-template name="applicLine"/>
                  <xsl:apply-templates select="task/taskDescr"/>
                  <xsl:for-each select="equipGroup/equip"><div><xsl:apply-templates select="." mode="value"/></div></xsl:for-each>
                  <xsl:for-each select="refs/dmRef | task//dmRef"><div><xsl:apply-templates select="."/></div></xsl:for-each>
                  <xsl:text> </xsl:text>
                </td>
                <xsl:call-template name="cellLines"><xsl:with-param name="items" select="limit"/></xsl:call-template>
                <td class="CellRule">
                  <xsl:for-each select="@taskCode | @skillType | @worthinessLimit | @reducedMaint |
                    supervisorLevel/@supervisorLevelCode">
                    <xsl:call-template name="labelledCode"><xsl:with-param name="code" select="."/></xsl:call-template>
                  </xsl:for-each>
                  <!-- The source of the requirement: its kind, the publication it names, its approval and type. -->
                  <xsl:for-each select="rqmtSource">
                    <div>
                      <xsl:value-of select="concat($wSource, ': ', @sourceOfRqmt)"/>
                      <xsl:for-each select="externalPubRef | dmRef"><xsl:text> </xsl:text><xsl:apply-templates select="."/></xsl:for-each>
                    </div>
                    <xsl:for-each select="@approval | sourceType/@sourceTypeCode | sourceType/@sourceCriticality">
                      <xsl:call-template name="labelledCode"><xsl:with-param name="code" select="."/></xsl:call-template>
                    </xsl:for-each>
                  </xsl:for-each>
                  <xsl:text> </xsl:text>
                </td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </div>
      <!-- A task's requirements print as a procedure's do. -->
      <xsl:for-each select="taskDefinition[preliminaryRqmts]">
        <div class="Group">
          <div class="GroupTitle"><xsl:value-of select="normalize-space(concat($wTask, ' ', @taskIdent, ' ', task/taskDescr))"/></div>
          <xsl:apply-templates select="preliminaryRqmts"/>
        </div>
      </xsl:for-each>
    </xsl:if>
    <xsl:apply-templates select="inspectionDefinition | maintAllocation"/>
  </xsl:template>

  <!-- An inspection: its limits, then its tasks with their modules. -->
  <xsl:template match="inspectionDefinition">
    <div class="TableBlock">
      <xsl:call-template name="applicLine"><xsl:with-param name="of" select=". | inspection"/></xsl:call-template>
      <div class="TabTitle">
        <xsl:value-of select="$wInspection"/>
        <xsl:for-each select="inspection/inspectionType/@inspectionTypeCategory">
          <xsl:value-of select="concat(' &#8211; ', $wInspectionType, ': ', .)"/>
        </xsl:for-each>
      </div>
      <xsl:if test="inspection/limit">
        <table class="TabFrame">
          <colgroup><col width="1"/></colgroup>
          <thead><tr><th class="CellHead"><xsl:value-of select="$wInterval"/></th></tr></thead>
          <tbody>
            <xsl:for-each select="inspection/limit"><tr><xsl:call-template name="cellLines"><xsl:with-param name="items" select="."/></xsl:call-template></tr></xsl:for-each>
          </tbody>
        </table>
      </xsl:if>
      <xsl:if test="taskGroup/taskItem">
        <table class="TabFrame">
          <colgroup><col width="1"/><col width="4"/><col width="6"/></colgroup>
          <thead>
            <tr>
              <th class="CellHead"><xsl:value-of select="$wNumberShort"/></th>
              <th class="CellHead"><xsl:value-of select="$wTask"/></th>
              <th class="CellHead"><xsl:value-of select="$wDescription"/></th>
            </tr>
          </thead>
          <tbody>
            <xsl:for-each select="taskGroup/taskItem">
              <tr>
                <td class="CellRule"><xsl:value-of select="concat(@taskSeqNumber, ' ')"/></td>
                <td class="CellRule">
                  <xsl:call-template name="applicLine"/>
                  <xsl:value-of select="concat(@taskName, ' ')"/>
                  <xsl:for-each select="refs/dmRef"><div><xsl:apply-templates select="."/></div></xsl:for-each>
                </td>
                <td class="CellRule"><xsl:apply-templates select="task/taskDescr"/><xsl:text> </xsl:text></td>
              </tr>
            </xsl:for-each>
          </tbody>
        </table>
      </xsl:if>
    </div>
  </xsl:template>
</xsl:stylesheet>
