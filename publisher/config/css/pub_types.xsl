<?xml version="1.0" encoding="UTF-8"?>
<!-- The content of the module types: procedures, fault isolation, crew
     drills, parts data, front matter, and the plain readable form of the
     others. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <!-- A titled group of the print page. -->
  <xsl:template name="group">
    <xsl:param name="title"/>
    <xsl:param name="body"/>
    <div class="Group">
      <div class="GroupTitle"><xsl:value-of select="$title"/></div>
      <xsl:copy-of select="$body"/>
    </div>
  </xsl:template>

  <!-- A requirement table: heading cells and one row per item; "None" without items. -->
  <xsl:template name="reqTable">
    <xsl:param name="title"/>
    <xsl:param name="heads"/>
    <xsl:param name="items"/>
    <xsl:param name="cols"/>
    <div class="ReqGroup">
      <div class="ReqTitle"><xsl:value-of select="$title"/></div>
      <xsl:choose>
        <xsl:when test="$items">
          <table class="TabFrame">
            <thead><tr><xsl:copy-of select="$heads"/></tr></thead>
            <tbody>
              <xsl:for-each select="$items">
                <tr><xsl:apply-templates select="." mode="reqRow"/></tr>
                <!-- The items of a material set, each in a row of its own below the set. -->
                <xsl:for-each select="embeddedSpareDescr | embeddedSupportEquipDescr | embeddedSupplyDescr">
                  <tr><xsl:apply-templates select="." mode="reqRow"/></tr>
                </xsl:for-each>
              </xsl:for-each>
            </tbody>
          </table>
          <!-- The footnotes of the items' groups, numbered as their marks. -->
          <xsl:for-each select="$items/../footnote">
            <p class="Plain"><sup><xsl:value-of select="count(preceding::footnote) + 1"/></sup><xsl:text> </xsl:text><xsl:apply-templates/></p>
          </xsl:for-each>
        </xsl:when>
        <xsl:otherwise><p class="ReqNone"><xsl:value-of select="$wNone"/></p></xsl:otherwise>
      </xsl:choose>
    </div>
  </xsl:template>

  <xsl:template match="procedure | proced">
    <xsl:apply-templates select="commonInfo"/>
    <xsl:apply-templates select="preliminaryRqmts | prelreqs"/>
    <xsl:call-template name="group">
      <xsl:with-param name="title" select="$wProcedure"/>
      <xsl:with-param name="body"><xsl:apply-templates select="mainProcedure/* | mainfunc/*"/></xsl:with-param>
    </xsl:call-template>
    <xsl:apply-templates select="closeRqmts | closereqs"/>
  </xsl:template>
  <xsl:template match="commonInfo">
    <div class="Group"><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="preliminaryRqmts | closeRqmts | prelreqs | closereqs">
    <xsl:call-template name="group">
      <xsl:with-param name="title">
        <xsl:choose>
          <xsl:when test="self::closeRqmts | self::closereqs"><xsl:value-of select="$wCloseRqmts"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$wPrelimRqmts"/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
      <xsl:with-param name="body">
        <xsl:call-template name="reqTable">
          <xsl:with-param name="title" select="$wReqConds"/>
          <xsl:with-param name="heads"><th class="CellHead"><xsl:value-of select="$wCondition"/></th></xsl:with-param>
          <xsl:with-param name="items" select="reqCondGroup/*[not(self::noConds)] | dmRef"/>
        </xsl:call-template>
        <xsl:if test="self::preliminaryRqmts | self::prelreqs">
          <xsl:call-template name="reqTable">
            <xsl:with-param name="title" select="$wReqPersons"/>
            <xsl:with-param name="heads">
              <th class="CellHead"><xsl:value-of select="$wPerson"/></th>
              <th class="CellHead"><xsl:value-of select="$wCategory"/></th>
              <th class="CellHead"><xsl:value-of select="$wQuantity"/></th>
              <th class="CellHead"><xsl:value-of select="$wTime"/></th>
            </xsl:with-param>
            <xsl:with-param name="items" select="reqPersons/person | reqPersons/personnel[normalize-space(.) != '' or
              @*[not(starts-with(name(), 'vx'))]]"/>
          </xsl:call-template>
          <xsl:call-template name="reqTable">
            <xsl:with-param name="title" select="$wSupportEquip"/>
            <xsl:with-param name="heads"><xsl:call-template name="itemHeads"/></xsl:with-param>
            <xsl:with-param name="items" select="reqSupportEquips/supportEquipDescrGroup/supportEquipDescr |
              reqSupportEquips/supportEquipDescr"/>
          </xsl:call-template>
          <xsl:call-template name="reqTable">
            <xsl:with-param name="title" select="$wSupplies"/>
            <xsl:with-param name="heads"><xsl:call-template name="itemHeads"/></xsl:with-param>
            <xsl:with-param name="items" select="reqSupplies/supplyDescrGroup/supplyDescr | reqSupplies/supplyDescr"/>
          </xsl:call-template>
          <xsl:call-template name="reqTable">
            <xsl:with-param name="title" select="$wSpares"/>
            <xsl:with-param name="heads"><xsl:call-template name="itemHeads"/></xsl:with-param>
            <xsl:with-param name="items" select="reqSpares/spareDescrGroup/spareDescr | reqSpares/spareDescr"/>
          </xsl:call-template>
          <!-- The warnings and cautions written here, and those of the module that are cited here. -->
          <xsl:variable name="safety" select="reqSafety/safetyRqmts"/>
          <xsl:variable name="cited">
            <xsl:call-template name="citedAdmonitions">
              <xsl:with-param name="refs" select="concat($safety/@warningRefs, ' ', $safety/@cautionRefs)"/>
            </xsl:call-template>
          </xsl:variable>
          <div class="ReqGroup">
            <div class="ReqTitle"><xsl:value-of select="$wSafety"/></div>
            <xsl:choose>
              <xsl:when test="$safety/* or string($cited) != ''">
                <xsl:copy-of select="$cited"/>
                <xsl:apply-templates select="$safety/*"/>
              </xsl:when>
              <xsl:otherwise><p class="ReqNone"><xsl:value-of select="$wNone"/></p></xsl:otherwise>
            </xsl:choose>
          </div>
          <!-- Technical information, work areas and the other production and maintenance data. -->
          <xsl:apply-templates select="reqTechInfoGroup | productionMaintData"/>
        </xsl:if>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="reqTechInfoGroup">
    <div class="ReqGroup">
      <div class="ReqTitle"><xsl:value-of select="$wTechInfo"/></div>
      <xsl:for-each select="reqTechInfo">
        <xsl:call-template name="applicLine"><xsl:with-param name="of" select=". | *"/></xsl:call-template>
        <p class="Para"><xsl:apply-templates/></p>
      </xsl:for-each>
    </div>
  </xsl:template>
  <!-- Work areas as labelled lines (the zones by name and number, the work
       locations by their text); the other data as a labelled record. -->
  <xsl:template match="productionMaintData">
    <div class="ReqGroup">
      <div class="ReqTitle"><xsl:value-of select="$wProductionData"/></div>
      <xsl:call-template name="applicLine"/>
      <xsl:for-each select="workAreaLocationGroup">
        <xsl:for-each select="*[not(self::vxinfo)]">
          <p class="Plain">
            <xsl:call-template name="fieldName"/>
            <xsl:text>: </xsl:text>
            <xsl:choose>
              <xsl:when test="(self::zoneRef or self::accessPointRef or self::functionalItemRef) and normalize-space(name) != ''">
                <xsl:value-of select="normalize-space(concat(name, ' (', @zoneNumber | @accessPointNumber | @functionalItemNumber, ')'))"/>
              </xsl:when>
              <xsl:when test="self::zoneRef or self::accessPointRef or self::functionalItemRef"><xsl:apply-templates select="."/></xsl:when>
              <xsl:otherwise><xsl:value-of select="normalize-space(.)"/></xsl:otherwise>
            </xsl:choose>
          </p>
        </xsl:for-each>
      </xsl:for-each>
      <xsl:if test="*[not(self::workAreaLocationGroup or self::vxinfo)]">
        <table class="Record">
          <colgroup><col width="1"/><col width="3"/></colgroup>
          <xsl:for-each select="*[not(self::workAreaLocationGroup or self::vxinfo)]">
            <xsl:apply-templates select="." mode="fields"/>
          </xsl:for-each>
        </table>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template name="itemHeads">
    <th class="CellHead"><xsl:value-of select="$wName"/></th>
    <th class="CellHead"><xsl:value-of select="$wNcage"/></th>
    <th class="CellHead"><xsl:value-of select="$wPartNumber"/></th>
    <th class="CellHead"><xsl:value-of select="$wQuantity"/></th>
  </xsl:template>
  <xsl:template match="reqCond"><xsl:apply-templates/></xsl:template>
  <!-- A condition and the module or publication it names, each on a line of its own. -->
  <xsl:template match="*" mode="reqRow">
    <td class="CellRule">
      <xsl:call-template name="applicLine"/>
      <xsl:choose>
        <xsl:when test="*[not(self::vxinfo or self::applic)]">
          <xsl:for-each select="*[not(self::vxinfo or self::applic)]"><div><xsl:apply-templates select="."/></div></xsl:for-each>
        </xsl:when>
        <xsl:otherwise><xsl:apply-templates/></xsl:otherwise>
      </xsl:choose>
    </td>
  </xsl:template>
  <!-- A module or publication required as it stands. -->
  <xsl:template match="dmRef | pmRef | externalPubRef" mode="reqRow">
    <td class="CellRule"><xsl:call-template name="applicLine"/><xsl:apply-templates select="."/></td>
  </xsl:template>
  <!-- One person, one row: the category, skill level and trade in one cell. -->
  <xsl:template match="person | personnel" mode="reqRow">
    <td class="CellRule"><xsl:value-of select="concat(@man, ' ')"/></td>
    <td class="CellRule">
      <xsl:variable name="parts">
        <xsl:for-each select="personCategory/@personCategoryCode | personSkill/@skillLevelCode | trade">
          <xsl:variable name="meaning" select="../@*[name() = concat('vxbrex-', name(current()))]"/>
          <xsl:choose>
            <xsl:when test="self::trade"><xsl:value-of select="normalize-space(.)"/></xsl:when>
            <xsl:when test="normalize-space($meaning) != ''"><xsl:value-of select="normalize-space($meaning)"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="normalize-space(.)"/></xsl:otherwise>
          </xsl:choose>
          <xsl:if test="position() != last()">, </xsl:if>
        </xsl:for-each>
      </xsl:variable>
      <xsl:value-of select="concat($parts, ' ')"/>
      <xsl:call-template name="applicLine"><xsl:with-param name="of" select=". | parent::reqPersons"/></xsl:call-template>
    </td>
    <td class="CellRule"><xsl:value-of select="concat(@numRequired, ' ')"/></td>
    <td class="CellRule"><xsl:value-of select="normalize-space(concat(estimatedTime, ' ', estimatedTime/@unitOfMeasure))"/><xsl:text> </xsl:text></td>
  </xsl:template>
  <!-- A material set: its identifier and issue, labelled, and the module that lists it. -->
  <xsl:template match="materialSetRef" mode="reqRow">
    <div>
      <xsl:for-each select="@materialSetIdent | @materialSetIssue">
        <xsl:call-template name="fieldName"><xsl:with-param name="name" select="name()"/></xsl:call-template>
        <xsl:value-of select="concat(': ', .)"/>
        <xsl:if test="position() != last()">, </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="dmRef"><xsl:text> </xsl:text><xsl:apply-templates select="."/></xsl:for-each>
    </div>
  </xsl:template>
  <xsl:template match="supportEquipDescr | supplyDescr | spareDescr | embeddedSpareDescr | embeddedSupportEquipDescr |
    embeddedSupplyDescr" mode="reqRow">
    <td class="CellRule">
      <xsl:if test="starts-with(local-name(), 'embedded')"><xsl:value-of select="substring($indent, 1, 3)"/></xsl:if>
      <xsl:variable name="name"><xsl:call-template name="itemName"><xsl:with-param name="item" select="."/></xsl:call-template></xsl:variable>
      <xsl:value-of select="concat($name, ' ')"/>
      <!-- An item without a name is named by its material set, which stands first, above the applicability. -->
      <xsl:if test="normalize-space($name) = ''"><xsl:apply-templates select="materialSetRef" mode="reqRow"/></xsl:if>
      <xsl:call-template name="applicLine">
        <xsl:with-param name="of" select=". | parent::supportEquipDescrGroup | parent::supplyDescrGroup | parent::spareDescrGroup"/>
      </xsl:call-template>
      <!-- Its notes and warnings boxed, its other data as lines. -->
      <xsl:apply-templates select="note | warning | caution"/>
      <xsl:if test="normalize-space($name) != ''"><xsl:apply-templates select="materialSetRef" mode="reqRow"/></xsl:if>
      <!-- The catalogue item, the usage and the tool's kind, labelled; the marks of its footnotes. -->
      <xsl:for-each select="catalogSeqNumberRef"><div><xsl:apply-templates select="."/></div></xsl:for-each>
      <xsl:for-each select="@materialUsage | toolRef/@specific | toolRef/@toolAltFlag">
        <xsl:call-template name="labelledCode"><xsl:with-param name="code" select="."/></xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="footnoteRemarks/footnoteRef">
        <xsl:for-each select="key('ids', @internalRefId)/parent::footnote"><sup><xsl:value-of select="count(preceding::footnote) + 1"/></sup></xsl:for-each>
      </xsl:for-each>
      <xsl:for-each select="*[not(self::name or self::identNumber or self::reqQuantity or self::vxinfo or self::applic or
        self::note or self::warning or self::caution or self::materialSetRef or self::toolRef or self::embeddedSpareDescr or
        self::embeddedSupportEquipDescr or self::embeddedSupplyDescr or self::catalogSeqNumberRef or self::footnoteRemarks)]">
        <xsl:if test="normalize-space(.) != ''">
          <div>
            <xsl:for-each select=".//text()[normalize-space(.) != '']">
              <xsl:value-of select="normalize-space(.)"/>
              <xsl:if test="position() != last()">; </xsl:if>
            </xsl:for-each>
          </div>
        </xsl:if>
      </xsl:for-each>
    </td>
    <td class="CellRule">
      <xsl:value-of select="concat((identNumber/manufacturerCode | */@manufacturerCodeValue)[1], ' ')"/>
    </td>
    <td class="CellRule">
      <xsl:value-of select="concat((identNumber/partAndSerialNumber/partNumber | toolRef/@toolNumber | partRef/@partNumberValue |
        supplyRef/@supplyNumber)[normalize-space(.) != ''][1], ' ')"/>
      <xsl:if test="identNumber/partAndSerialNumber/serialNumber">
        <div><xsl:value-of select="identNumber/partAndSerialNumber/serialNumber"/></div>
      </xsl:if>
    </td>
    <td class="CellRule"><xsl:value-of select="concat(reqQuantity, ' ', reqQuantity/@unitOfMeasure)"/></td>
  </xsl:template>

  <!-- Steps numbered 1, 1.1 ...: the admonitions first, then the number with
       the title or the first plain paragraph, then the rest in order. A step
       without a title that opens with figures or tables and then a paragraph
       or its sub-steps prints them before the number, as it does the
       admonitions, so that the number stands with the text. -->
  <xsl:template match="proceduralStep | step1 | step2 | step3 | step4 | step5">
    <xsl:call-template name="changeBar"/>
  </xsl:template>
  <xsl:template match="proceduralStep | step1 | step2 | step3 | step4 | step5" mode="barred">
    <div class="{substring('Step StepIn', 1, 4 + 7 * number(count(ancestor::proceduralStep | ancestor::step1 |
      ancestor::step2 | ancestor::step3 | ancestor::step4) &gt; 0))}">
      <xsl:if test="@applicRefId or applic"><xsl:call-template name="applicLine"/></xsl:if>
      <xsl:variable name="body" select="*[not(self::title or self::vxinfo or self::applic)]"/>
      <xsl:variable name="first" select="$body[not(self::warning or self::caution or self::note)][1]"/>
      <xsl:variable name="textAfterBlocks" select="$first[not(../title)][contains($stepOpeningBlocks,
        concat(' ', local-name(), ' '))]/following-sibling::*[not(self::warning or self::caution or self::note or
        contains($stepOpeningBlocks, concat(' ', local-name(), ' ')))][1][self::para or self::proceduralStep or
        self::step1 or self::step2 or self::step3 or self::step4 or self::step5]"/>
      <xsl:variable name="opening" select="$textAfterBlocks | $first[not($textAfterBlocks)]"/>
      <!-- A step of admonitions or notes alone prints them after its number. -->
      <xsl:variable name="before" select="$body[$opening][following-sibling::*[count(. | $opening) = 1]]
        [self::warning or self::caution or self::note or $textAfterBlocks]"/>
      <xsl:variable name="lead" select="$opening[not(../title)][self::para]
        [not(*[contains($paraBlocks, concat(' ', local-name(), ' '))])]"/>
      <!-- What stands before the number stays on the number's page. -->
      <xsl:if test="@warningRefs or @cautionRefs">
        <xsl:call-template name="citedAdmonitions">
          <xsl:with-param name="refs" select="concat(@warningRefs, ' ', @cautionRefs)"/>
          <xsl:with-param name="keepNext" select="true()"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:apply-templates select="$before"><xsl:with-param name="keepNext" select="true()"/></xsl:apply-templates>
      <!-- An opening paragraph with blocks: its text before the first block stands by the number. -->
      <xsl:variable name="split" select="$opening[not(../title)][self::para][not($lead)]"/>
      <!-- After the number two fixed blanks, a line end and twelve blanks, as the pages have always had them. -->
      <p class="StepHead">
        <span class="StepNum"><xsl:value-of select="vxinfo/@num"/></span>
        <xsl:text>&#160;&#160;&#10;            </xsl:text>
        <xsl:apply-templates select="title/node()"/>
        <xsl:if test="$lead"><span class="StepText"><xsl:apply-templates select="$lead/node()"/></span></xsl:if>
        <xsl:if test="$split">
          <span class="StepText">
            <xsl:apply-templates select="$split/node()[not(self::*[contains($paraBlocks, concat(' ', local-name(), ' '))])]
              [not(preceding-sibling::*[contains($paraBlocks, concat(' ', local-name(), ' '))])]"/>
          </span>
        </xsl:if>
      </p>
      <xsl:for-each select="$body[not($lead and count(. | $lead) = 1)][count(. | $before) != count($before)]">
        <xsl:apply-templates select=".">
          <xsl:with-param name="leadPrinted" select="count(. | $split) = count($split)"/>
        </xsl:apply-templates>
      </xsl:for-each>
    </div>
  </xsl:template>

  <!-- The warnings and cautions of the module that refs (identifiers apart
       by blanks) cite, in that order. -->
  <xsl:template name="citedAdmonitions">
    <xsl:param name="refs"/>
    <xsl:param name="keepNext" select="false()"/>
    <xsl:variable name="rest" select="normalize-space($refs)"/>
    <xsl:if test="$rest != ''">
      <xsl:variable name="first" select="substring-before(concat($rest, ' '), ' ')"/>
      <xsl:apply-templates select="key('ids', $first)/parent::*[self::warning or self::caution][ancestor::warningsAndCautions]">
        <xsl:with-param name="keepNext" select="$keepNext"/>
      </xsl:apply-templates>
      <xsl:call-template name="citedAdmonitions">
        <xsl:with-param name="refs" select="substring-after($rest, ' ')"/>
        <xsl:with-param name="keepNext" select="$keepNext"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
  <!-- The module's own warnings and cautions print where they are cited
       (safety requirements, steps, paragraphs); here only those cited nowhere. -->
  <xsl:template match="warningsAndCautions">
    <xsl:variable name="citing">
      <xsl:for-each select="//safetyRqmts | //proceduralStep | //levelledPara">
        <xsl:value-of select="concat(' ', @warningRefs, ' ', @cautionRefs)"/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="cited" select="concat(' ', normalize-space($citing), ' ')"/>
    <xsl:variable name="left" select="*[not(@id) or not(contains($cited, concat(' ', @id, ' ')))]"/>
    <xsl:if test="$left">
      <div class="Plain"><xsl:apply-templates select="$left"/></div>
    </xsl:if>
  </xsl:template>

  <!-- The blocks a step may open with before its first paragraph. -->
  <xsl:variable name="stepOpeningBlocks" select="' figure figureAlts table multimedia multimediaAlts '"/>

  <!-- Fault isolation: the fault, then the steps with their yes/no branches. -->
  <xsl:template match="faultIsolation | afi | fault">
    <xsl:apply-templates select="*"/>
  </xsl:template>
  <xsl:template match="faultIsolationProcedure | isolationProcedure | isolationMainProcedure">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>
  <!-- The fault's code with its description, which stands beside it or inside it. -->
  <xsl:template match="faultIsolationProcedure/fault | faultDescr">
    <xsl:variable name="descr" select="normalize-space(faultDescr/descr | descr |
      self::fault/following-sibling::*[1][self::faultDescr]/descr)"/>
    <xsl:if test="not(self::faultDescr and preceding-sibling::*[1][self::fault])">
      <div class="FaultHead">
        <xsl:value-of select="$wFault"/>
        <xsl:if test="@faultCode"><xsl:value-of select="concat(' ', @faultCode)"/></xsl:if>
        <xsl:if test="$descr != ''"><xsl:value-of select="concat(': ', $descr)"/></xsl:if>
      </div>
    </xsl:if>
  </xsl:template>

  <!-- Where an answer or a step leads: the step it names, else the closing requirements. -->
  <xsl:template name="goTo">
    <xsl:param name="number"/>
    <xsl:param name="module"/>
    <xsl:value-of select="concat($wGoTo, ' ')"/>
    <xsl:choose>
      <xsl:when test="$number != ''"><xsl:value-of select="concat($wStep, ' ', $number)"/></xsl:when>
      <xsl:when test="$module"><xsl:apply-templates select="$module"/></xsl:when>
      <xsl:when test="ancestor::*[closeRqmts]"><xsl:value-of select="$wCloseRqmts"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$wEndOfIsolation"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- The number of the step an answer names. -->
  <xsl:template name="answerTarget">
    <xsl:variable name="target" select="key('ids', @nextActionRefId)/.."/>
    <xsl:value-of select="(vxlink/@num | $target[self::isolationStep or self::isolationProcedureEnd]/vxinfo/@num)[1]"/>
  </xsl:template>

  <xsl:template match="isolationStep | isolationProcedureEnd">
    <div class="Step">
      <p class="StepHead">
        <span class="StepNum"><xsl:value-of select="concat($wStep, ' ', vxinfo/@num)"/></span>&#160;&#160;
        <span class="StepText"><xsl:apply-templates select="action[1]/node()[not(self::vxinfo)]"/></span>
      </p>
      <xsl:for-each select="action[position() &gt; 1]">
        <p class="Para"><xsl:apply-templates select="node()[not(self::vxinfo)]"/></p>
      </xsl:for-each>
      <xsl:for-each select="isolationStepQuestion">
        <p class="Question"><xsl:apply-templates select="node()[not(self::vxinfo)]"/></p>
      </xsl:for-each>
      <xsl:for-each select="isolationStepAnswer/yesNoAnswer/*">
        <p class="Answer">
          <b>
            <xsl:choose>
              <xsl:when test="self::yesAnswer"><xsl:value-of select="$wYes"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="$wNo"/></xsl:otherwise>
            </xsl:choose>
          </b>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="goTo">
            <xsl:with-param name="number"><xsl:call-template name="answerTarget"/></xsl:with-param>
          </xsl:call-template>
        </p>
      </xsl:for-each>
      <xsl:for-each select="isolationStepAnswer/listOfChoices/choice">
        <p class="Answer">
          <xsl:apply-templates select="node()[not(self::vxlink)]"/>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="goTo">
            <xsl:with-param name="number"><xsl:call-template name="answerTarget"/></xsl:with-param>
          </xsl:call-template>
        </p>
      </xsl:for-each>
      <xsl:apply-templates select="*[not(self::action or self::isolationStepQuestion or self::isolationStepAnswer or
        self::vxinfo)]"/>
      <!-- A step without answers leads to the next step; the end of the
           procedure to the module it names, else the closing requirements. -->
      <xsl:if test="not(isolationStepAnswer/*/*)">
        <p class="Answer">
          <xsl:call-template name="goTo">
            <xsl:with-param name="number" select="self::isolationStep/following-sibling::*[self::isolationStep or
              self::isolationProcedureEnd][1]/vxinfo/@num"/>
            <xsl:with-param name="module" select="self::isolationProcedureEnd/action//dmRef[last()]"/>
          </xsl:call-template>
        </p>
      </xsl:if>
    </div>
  </xsl:template>

  <!-- A knowledge check: its questions and answer options; the feedback on
       the answers, which gives the right one away, after all of them, below
       its question. -->
  <xsl:template match="learning">
    <xsl:variable name="feedback" select="(.//lcFeedback | .//lcFeedbackItemGroup[not(parent::lcFeedback)])
      [normalize-space(.) != '']"/>
    <div class="Plain">
      <xsl:apply-templates select="node()"/>
      <xsl:if test="$feedback">
        <div class="Group">
          <div class="GroupTitle"><xsl:value-of select="$wFeedback"/></div>
          <xsl:for-each select="$feedback">
            <p class="Question">
              <xsl:for-each select="../lcQuestion//para[not(ancestor::para)] | ../lcQuestion[not(.//para)]">
                <xsl:value-of select="normalize-space(.)"/>
                <xsl:if test="position() != last()"><xsl:text> </xsl:text></xsl:if>
              </xsl:for-each>
            </p>
            <xsl:apply-templates select="self::lcFeedback/* | self::lcFeedbackItemGroup/*">
              <xsl:with-param name="plain" select="true()"/>
            </xsl:apply-templates>
          </xsl:for-each>
        </div>
      </xsl:if>
    </div>
  </xsl:template>
  <xsl:template match="lcFeedback | lcFeedbackItemGroup[not(parent::lcFeedback)]"/>
  <!-- The parts of a learning module (plan, overview, content, summary,
       assessment): their sections under their titles, their paragraphs,
       figures and questions as text. -->
  <xsl:template match="learningPlan | learningOverview | learningContent | learningSummary | learningAssessment">
    <div class="Plain">
      <xsl:if test="title"><div class="GroupTitle"><xsl:apply-templates select="title/node()"/></div></xsl:if>
      <xsl:apply-templates select="node()[not(self::title)]">
        <xsl:with-param name="plain" select="true()"/>
      </xsl:apply-templates>
    </div>
  </xsl:template>

  <!-- Crew drills: numbered steps, challenge and response side by side. -->
  <xsl:template match="crew | crewRefCard | crewDrill | subCrewDrill | descrCrew | acrw">
    <div class="Group">
      <xsl:if test="title">
        <div class="GroupTitle">
          <xsl:value-of select="concat(vxinfo/@num, ' ')"/>
          <xsl:apply-templates select="title/node()"/>
        </div>
      </xsl:if>
      <xsl:apply-templates select="*[not(self::title or self::vxinfo)]"/>
    </div>
  </xsl:template>
  <xsl:template match="crewDrillStep">
    <div class="Step">
      <p class="StepHead">
        <span class="StepNum"><xsl:value-of select="vxinfo/@num"/></span>
        <xsl:if test="title"><xsl:text> </xsl:text><xsl:apply-templates select="title/node()"/></xsl:if>
      </p>
      <xsl:apply-templates select="*[not(self::vxinfo or self::title)]"/>
    </div>
  </xsl:template>
  <xsl:template match="challengeAndResponse">
    <table class="TabNone">
      <colgroup><col width="1"/><col width="1"/></colgroup>
      <tr>
        <td class="Challenge"><xsl:apply-templates select="challenge/*"/></td>
        <td class="Response"><xsl:apply-templates select="response/*"/></td>
      </tr>
    </table>
  </xsl:template>

  <!-- Parts data: the figure beside its parts list. -->
  <xsl:template match="illustratedPartsCatalog | ipc">
    <xsl:apply-templates select="figure"/>
    <div class="Group">
      <div class="GroupTitle"><xsl:value-of select="$wPartsList"/></div>
      <table class="TabFrame">
        <colgroup><col width="1"/><col width="2"/><col width="1"/><col width="4"/><col width="1"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wItem"/></th>
            <th class="CellHead"><xsl:value-of select="$wPartNumber"/></th>
            <th class="CellHead"><xsl:value-of select="$wNcage"/></th>
            <th class="CellHead"><xsl:value-of select="$wDescription"/></th>
            <th class="CellHead"><xsl:value-of select="$wUnits"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select=".//catalogSeqNumber/itemSeqNumber | .//csn/isn">
            <xsl:variable name="csn" select=".."/>
            <tr>
              <!-- The figure and item with their variants; the item sequence
                   number tells apart the parts of one item. -->
              <td class="CellRule">
                <xsl:value-of select="concat($csn/@figureNumber, $csn/@figureNumberVariant, ' ', $csn/@item, $csn/@itemVariant)"/>
                <xsl:if test="count($csn/itemSeqNumber | $csn/isn) &gt; 1">
                  <xsl:value-of select="concat(' ', @itemSeqNumberValue, @isn)"/>
                </xsl:if>
              </td>
              <td class="CellRule"><xsl:value-of select="concat(partRef/@partNumberValue, partNumber, ' ')"/></td>
              <td class="CellRule"><xsl:value-of select="concat(partRef/@manufacturerCodeValue, manufacturerCode, ' ')"/></td>
              <td class="CellRule">
                <xsl:value-of select="substring('- - - - - - - - ', 1, 2 * ($csn/@indenture - 1))"/>
                <!-- The item's own description, else the name of its part in the
                     publication's parts repository. -->
                <xsl:variable name="own" select="normalize-space(partSegment/itemIdentData/descrForPart |
                  partIdentSegment/descrForPart | descrForPart)"/>
                <xsl:choose>
                  <xsl:when test="$own != ''"><xsl:value-of select="$own"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="normalize-space(partRef/vxlink/@text)"/></xsl:otherwise>
                </xsl:choose>
                <!-- The data a technician orders and keeps by, labelled; the
                     generic part data is for machines and not printed. -->
                <xsl:variable name="fields">
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wSmrCode"/>
                    <xsl:with-param name="values" select=".//sourceMaintRecoverability"/>
                  </xsl:call-template>
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wUnitOfIssue"/>
                    <xsl:with-param name="values" select=".//unitOfIssue[not(ancestor::vxlink)]"/>
                    <xsl:with-param name="repository" select="partRef/vxlink/*//unitOfIssue"/>
                  </xsl:call-template>
                  <!-- A part not illustrated says so; its mark (a dash, usually)
                       follows when it is another text. -->
                  <xsl:for-each select="partLocationSegment/notIllustrated">
                    <xsl:value-of select="$wNotIllustrated"/>
                    <xsl:if test="normalize-space(.) != '' and normalize-space(.) != '-'">
                      <xsl:value-of select="concat(': ', normalize-space(.))"/>
                    </xsl:if>
                    <xsl:text>;  </xsl:text>
                  </xsl:for-each>
                  <!-- An attaching part, a storage or shipping part. -->
                  <xsl:for-each select="partLocationSegment/attachStoreShipPart">
                    <xsl:choose>
                      <xsl:when test="@attachStoreShipPartCode = '1'"><xsl:value-of select="$wAttachingPart"/></xsl:when>
                      <xsl:when test="@attachStoreShipPartCode = '2'"><xsl:value-of select="$wStorageShippingPart"/></xsl:when>
                      <xsl:otherwise><xsl:value-of select="concat($wAttachingPart, ': ', @attachStoreShipPartCode)"/></xsl:otherwise>
                    </xsl:choose>
                    <xsl:text>;  </xsl:text>
                  </xsl:for-each>
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wSpecialStorage"/>
                    <xsl:with-param name="values" select=".//techData/specialStorage[not(ancestor::vxlink)]"/>
                    <xsl:with-param name="repository" select="partRef/vxlink/*//techData/specialStorage"/>
                  </xsl:call-template>
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wPilferageCode"/>
                    <xsl:with-param name="values" select=".//techData/physicalSecurityPilferageCode[not(ancestor::vxlink)]"/>
                    <xsl:with-param name="repository" select="partRef/vxlink/*//techData/physicalSecurityPilferageCode"/>
                  </xsl:call-template>
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wNsn"/>
                    <xsl:with-param name="values" select=".//natoStockNumber[not(ancestor::vxlink)]/@fullNatoStockNumber |
                      .//natoStockNumber[not(@fullNatoStockNumber or ancestor::vxlink)]"/>
                    <xsl:with-param name="repository" select="partRef/vxlink/*//natoStockNumber/@fullNatoStockNumber |
                      partRef/vxlink/*//natoStockNumber[not(@fullNatoStockNumber)]"/>
                  </xsl:call-template>
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wLocation"/>
                    <xsl:with-param name="values" select=".//descrForLocation"/>
                  </xsl:call-template>
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wService"/>
                    <xsl:with-param name="values" select=".//locationRcmd/service"/>
                  </xsl:call-template>
                  <xsl:call-template name="partField">
                    <xsl:with-param name="label" select="$wUsableOn"/>
                    <xsl:with-param name="values" select=".//modelVersion/@modelVersionValue"/>
                  </xsl:call-template>
                </xsl:variable>
                <xsl:variable name="line" select="normalize-space($fields)"/>
                <xsl:if test="$line != ''">
                  <div class="PartData"><xsl:value-of select="substring($line, 1, string-length($line) - 1)"/></div>
                </xsl:if>
              </td>
              <td class="CellRule"><xsl:value-of select="concat(quantityPerNextHigherAssy, ' ')"/></td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- A labelled field of a part: "Label: value, value;" when it has values;
       the item's own values, else those of its part in the repository. -->
  <xsl:template name="partField">
    <xsl:param name="label"/>
    <xsl:param name="values"/>
    <xsl:param name="repository" select="/.."/>
    <xsl:variable name="chosen" select="$values[normalize-space(.) != ''] |
      $repository[normalize-space(.) != ''][not($values[normalize-space(.) != ''])]"/>
    <xsl:if test="$chosen">
      <xsl:value-of select="concat($label, ': ')"/>
      <xsl:for-each select="$chosen">
        <xsl:value-of select="normalize-space(.)"/>
        <xsl:if test="position() != last()">, </xsl:if>
      </xsl:for-each>
      <xsl:text>;  </xsl:text>
    </xsl:if>
  </xsl:template>

  <!-- Front matter: title page, lists of modules, table of contents. -->
  <xsl:template match="frontMatter">
    <xsl:apply-templates select="*"/>
  </xsl:template>
  <xsl:template match="frontMatterTitlePage">
    <div class="TitlePage">
      <xsl:if test="publisherLogo/symbol/@vxfile">
        <div class="TpLogo"><img src="{publisherLogo/symbol/@vxfile}"/></div>
      </xsl:if>
      <div class="TpProduct"><xsl:value-of select="normalize-space(productIntroName)"/></div>
      <div class="TpTitle"><xsl:value-of select="normalize-space(pmTitle)"/></div>
      <xsl:if test="normalize-space(shortPmTitle) != ''">
        <div class="TpText"><xsl:value-of select="normalize-space(shortPmTitle)"/></div>
      </xsl:if>
      <xsl:for-each select="productAndModel">
        <div class="TpText">
          <xsl:value-of select="normalize-space(productName)"/>
          <xsl:for-each select="productModel">
            <xsl:value-of select="concat(substring(': ', 1, 2 * number(position() = 1)),
              substring(', ', 1, 2 * number(position() != 1)), normalize-space(modelName))"/>
          </xsl:for-each>
        </div>
      </xsl:for-each>
      <!-- The part numbers and external codes the publication is known by. -->
      <xsl:for-each select="partNumber[normalize-space(.) != '']">
        <div class="TpText"><xsl:value-of select="concat($wPartNumber, ': ', normalize-space(.))"/></div>
      </xsl:for-each>
      <xsl:for-each select="externalPubCode[normalize-space(.) != '']">
        <div class="TpText"><xsl:value-of select="concat($wExternalPub, ': ', normalize-space(.))"/></div>
      </xsl:for-each>
      <div class="TpText">
        <xsl:value-of select="concat('PMC-', pmCode/@modelIdentCode, '-', pmCode/@pmIssuer, '-', pmCode/@pmNumber,
          '-', pmCode/@pmVolume)"/>
      </div>
      <div class="TpText">
        <xsl:value-of select="concat($wIssue, ' ', issueInfo/@issueNumber, '   ', issueDate/@year, '-',
          issueDate/@month, '-', issueDate/@day)"/>
      </div>
      <div class="TpText"><xsl:value-of select="$securityText"/></div>
      <div class="TpProducer">
        <xsl:value-of select="concat($wProducer, ': ', normalize-space(responsiblePartnerCompany/enterpriseName),
          ' ', responsiblePartnerCompany/@enterpriseCode)"/>
      </div>
      <xsl:apply-templates select="dataRestrictions/*" mode="restriction"/>
      <xsl:apply-templates select="frontMatterInfo | barCode"/>
    </div>
  </xsl:template>
  <!-- The restrictions of the title page: each element that holds text, with
       the markup and lists beside its text, whole. -->
  <xsl:template match="*" mode="restriction">
    <xsl:choose>
      <xsl:when test="*[contains($paraBlocks, concat(' ', local-name(), ' '))]">
        <div class="TpRestriction">
          <xsl:call-template name="mixedContent"><xsl:with-param name="runClass" select="'TpRestriction'"/></xsl:call-template>
        </div>
      </xsl:when>
      <xsl:when test="text()[normalize-space(.) != ''] or not(*)">
        <xsl:if test="normalize-space(.) != ''"><p class="TpRestriction"><xsl:apply-templates/></p></xsl:if>
      </xsl:when>
      <xsl:otherwise><xsl:apply-templates select="*" mode="restriction"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <!-- Information of the front matter: its title, then its text. -->
  <xsl:template match="frontMatterInfo">
    <div class="Group">
      <xsl:if test="title"><div class="GroupTitle"><xsl:apply-templates select="title/node()"/></div></xsl:if>
      <xsl:apply-templates select="*[not(self::title)]"/>
    </div>
  </xsl:template>
  <xsl:template match="frontMatterList | frontMatterTableOfContent">
    <div class="Group">
      <div class="GroupTitle">
        <xsl:choose>
          <xsl:when test="self::frontMatterTableOfContent"><xsl:value-of select="$wContents"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$titleText"/></xsl:otherwise>
        </xsl:choose>
      </div>
      <table class="TabFrame">
        <colgroup><col width="5"/><col width="5"/><col width="1"/><col width="2"/><col width="1"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wTitle"/></th>
            <th class="CellHead"><xsl:value-of select="$wCode"/></th>
            <th class="CellHead"><xsl:value-of select="$wIssue"/></th>
            <th class="CellHead"><xsl:value-of select="$wDate"/></th>
            <th class="CellHead"><xsl:value-of select="$wPage"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select=".//dmRef">
            <xsl:variable name="file"><xsl:call-template name="dmFile"><xsl:with-param name="ref" select="."/></xsl:call-template></xsl:variable>
            <xsl:variable name="date" select="dmRefAddressItems/issueDate"/>
            <tr>
              <td class="CellRule">
                <div>
                  <xsl:variable name="tech" select="normalize-space(dmRefAddressItems/dmTitle/techName)"/>
                  <xsl:variable name="info" select="normalize-space(dmRefAddressItems/dmTitle/infoName)"/>
                  <xsl:value-of select="concat($tech, substring(' &#8211; ', 1 div ($tech != '' and $info != '')), $info)"/>
                </div>
              </td>
              <td class="CellRule">
                <xsl:call-template name="dmc"><xsl:with-param name="code" select="dmRefIdent/dmCode"/></xsl:call-template>
              </td>
              <td class="CellRule"><xsl:value-of select="concat(dmRefIdent/issueInfo/@issueNumber, ' ')"/></td>
              <td class="CellRule">
                <xsl:if test="$date"><xsl:value-of select="concat($date/@year, '-', $date/@month, '-', $date/@day)"/></xsl:if>
                <xsl:text> </xsl:text>
              </td>
              <!-- The first page of the module, in a column of its own. -->
              <td class="CellRule">
                <div>
                  <xsl:choose>
                    <xsl:when test="$file != ''"><filelink ref="{$file}" pagenum="right">&#160;</filelink></xsl:when>
                    <xsl:otherwise><xsl:text> </xsl:text></xsl:otherwise>
                  </xsl:choose>
                </div>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- Content without a template of its own: its title and text as readable
       blocks. The outermost such element is marked for the run's warning. -->
  <xsl:template match="content//*" priority="-1">
    <xsl:param name="plain" select="false()"/>
    <xsl:if test="not($plain)"><xsl:comment>vxplain <xsl:value-of select="name()"/></xsl:comment></xsl:if>
    <xsl:choose>
      <xsl:when test="*">
        <div class="Plain">
          <xsl:choose>
            <xsl:when test="title"><div class="GroupTitle"><xsl:apply-templates select="title/node()"/></div></xsl:when>
            <!-- A section of a learning module without a title of its own is
                 named by its kind, so that its text ("Not applicable") says
                 what it is about. -->
            <xsl:when test="starts-with(local-name(), 'lc') and description and not(ancestor::lcInteraction) and
              ancestor::*[self::learningPlan or self::learningOverview or self::learningContent or self::learningSummary]">
              <xsl:variable name="word" select="substring-before(substring-after($wFieldNames,
                concat('|', local-name(), '=')), '|')"/>
              <div class="GroupTitle">
                <xsl:value-of select="$word"/>
                <xsl:if test="$word = ''">
                  <xsl:call-template name="nameAsWords">
                    <xsl:with-param name="name" select="substring(local-name(), 3)"/>
                  </xsl:call-template>
                </xsl:if>
              </div>
            </xsl:when>
          </xsl:choose>
          <xsl:apply-templates select="node()[not(self::title)]">
            <xsl:with-param name="plain" select="true()"/>
          </xsl:apply-templates>
        </div>
      </xsl:when>
      <xsl:when test="normalize-space(.) != ''"><p class="Para"><xsl:apply-templates/></p></xsl:when>
    </xsl:choose>
  </xsl:template>
  <!-- Containers whose parts print by their own templates. -->
  <xsl:template match="description | proceduralStepAlts | levelledParaAlts | figureAlts | multimediaAlts |
    commonInfoDescrPara | container">
    <div class="Plain">
      <xsl:if test="title"><div class="GroupTitle"><xsl:apply-templates select="title/node()"/></div></xsl:if>
      <xsl:apply-templates select="node()[not(self::title)]"/>
    </div>
  </xsl:template>
  <xsl:template match="referencedApplicGroup | referencedApplicGroupRef"/>
  <xsl:template match="content//*[ancestor::para or ancestor::simplePara or ancestor::notePara or
    ancestor::warningAndCautionPara or ancestor::title or ancestor::listItemTerm or ancestor::reqCond or
    ancestor::action or ancestor::isolationStepQuestion or ancestor::attentionListItemPara or ancestor::name]"
    priority="-0.5">
    <xsl:apply-templates/>
  </xsl:template>
</xsl:stylesheet>
