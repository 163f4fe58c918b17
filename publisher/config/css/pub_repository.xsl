<?xml version="1.0" encoding="UTF-8"?>
<!-- Common repositories: the controls and indicators as a table (number,
     figure, key, name, description); the functional items, circuit
     breakers, zones and access points as tables of number, name and
     description; the parts, supplies and tools as tables of their number,
     maker, name and labelled data; the functional and physical areas by
     their system code; the applicabilities, warnings and cautions by their
     identifier. The other
     repositories print in the plain form. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:template match="commonRepository">
    <div class="Group"><xsl:apply-templates select="*"/></div>
  </xsl:template>

  <xsl:template match="controlIndicatorRepository">
    <xsl:apply-templates select="controlIndicatorGroup"/>
  </xsl:template>
  <xsl:template match="controlIndicatorGroup">
    <div class="TableBlock">
      <xsl:call-template name="applicLine"/>
      <div class="TabTitle">
        <xsl:value-of select="$wControls"/>
        <xsl:if test="title"><xsl:text> &#8211; </xsl:text><xsl:apply-templates select="title/node()"/></xsl:if>
      </div>
      <table class="TabFrame">
        <colgroup><col width="2"/><col width="1"/><col width="2"/><col width="3"/><col width="5"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wNumberShort"/></th>
            <th class="CellHead"><xsl:value-of select="$wFig"/></th>
            <th class="CellHead"><xsl:value-of select="$wKey"/></th>
            <th class="CellHead"><xsl:value-of select="$wName"/></th>
            <th class="CellHead"><xsl:value-of select="$wDescription"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select=".//controlIndicatorSpec">
            <!-- The figure: the item's own reference, else its group's. -->
            <xsl:variable name="figure" select="(internalRef | ancestor::controlIndicatorGroup/internalRef)[last()]"/>
            <tr>
              <td class="CellRule"><xsl:call-template name="applicLine"/><xsl:value-of select="concat(@controlIndicatorNumber, ' ')"/></td>
              <td class="CellRule"><xsl:if test="$figure/vxlink/@num"><xsl:value-of select="$figure/vxlink/@num"/></xsl:if><xsl:text> </xsl:text></td>
              <td class="CellRule"><xsl:value-of select="concat(normalize-space(controlIndicatorKey), ' ')"/></td>
              <td class="CellRule"><xsl:apply-templates select="controlIndicatorName/node()"/><xsl:text> </xsl:text></td>
              <td class="CellRule">
                <xsl:for-each select="controlIndicatorDescr/* | controlIndicatorFunction">
                  <div><xsl:apply-templates select="node()"/></div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- Inline markup in a control's name and description runs on in its text. -->
  <xsl:template match="controlIndicatorName//* | controlIndicatorDescr/*//*" priority="-0.4">
    <xsl:apply-templates/>
  </xsl:template>

  <!-- Functional items, circuit breakers, zones and access points. -->
  <xsl:template match="functionalItemRepository | circuitBreakerRepository | zoneRepository | accessPointRepository">
    <xsl:variable name="specs" select="functionalItemSpec | circuitBreakerSpec | zoneSpec | accessPointSpec"/>
    <div class="TableBlock">
      <div class="TabTitle">
        <xsl:choose>
          <xsl:when test="self::functionalItemRepository"><xsl:value-of select="$wFunctionalItems"/></xsl:when>
          <xsl:when test="self::circuitBreakerRepository"><xsl:value-of select="$wCircuitBreakers"/></xsl:when>
          <xsl:when test="self::zoneRepository"><xsl:value-of select="$wZones"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$wAccessPoints"/></xsl:otherwise>
        </xsl:choose>
      </div>
      <table class="TabFrame">
        <colgroup><col width="2"/><col width="4"/><col width="6"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wNumberShort"/></th>
            <th class="CellHead"><xsl:value-of select="$wName"/></th>
            <th class="CellHead"><xsl:value-of select="$wDescription"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="$specs">
            <tr>
              <td class="CellRule">
                <xsl:value-of select="concat(*/@functionalItemNumber | */@circuitBreakerNumber | */@zoneNumber |
                  */@accessPointNumber, ' ')"/>
              </td>
              <td class="CellRule">
                <!-- The applicability of the item and of its alternatives (zoneAlts/zone), above its name. -->
                <xsl:call-template name="applicLine">
                  <xsl:with-param name="of" select=". | *[substring(local-name(), string-length(local-name()) - 3) = 'Alts']/*"/>
                </xsl:call-template>
                <xsl:call-template name="nameAndShortName"/>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:for-each select=".//itemDescr | .//functionalItemFamily | .//installationLocation">
                  <div><xsl:value-of select="normalize-space(concat(., ' ', @unitOfMeasure))"/></div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>
  <!-- Parts, supplies and tools: number and maker first, then the names, then
       every other value with its label ("Supplier: F0001", "Part usage: Tool"). -->
  <xsl:template match="partRepository | supplyRepository | toolRepository">
    <xsl:variable name="specs" select="partSpec | supplySpec | toolSpec"/>
    <div class="TableBlock">
      <div class="TabTitle">
        <xsl:choose>
          <xsl:when test="self::partRepository"><xsl:value-of select="$wPartsRepository"/></xsl:when>
          <xsl:when test="self::supplyRepository"><xsl:value-of select="$wSupplies"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$wSupportEquip"/></xsl:otherwise>
        </xsl:choose>
      </div>
      <table class="TabFrame">
        <colgroup><col width="3"/><col width="2"/><col width="4"/><col width="4"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead">
              <xsl:choose>
                <xsl:when test="self::toolRepository"><xsl:value-of select="$wToolNumber"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$wPartNumber"/></xsl:otherwise>
              </xsl:choose>
            </th>
            <th class="CellHead"><xsl:value-of select="$wNcage"/></th>
            <th class="CellHead"><xsl:value-of select="$wName"/></th>
            <th class="CellHead"><xsl:value-of select="$wData"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="$specs">
            <xsl:variable name="ident" select="partIdent | supplyIdent | toolIdent"/>
            <!-- The names: each text of the identification data once. -->
            <xsl:variable name="names" select="itemIdentData/* | toolAlts/*/itemDescr | name | shortName"/>
            <tr>
              <td class="CellRule">
                <xsl:call-template name="applicLine"/>
                <xsl:value-of select="concat($ident/@partNumberValue | $ident/@supplyNumber | $ident/@toolNumber, ' ')"/>
              </td>
              <td class="CellRule"><xsl:value-of select="concat($ident/@manufacturerCodeValue, ' ')"/></td>
              <td class="CellRule">
                <xsl:for-each select="$names[normalize-space(.) != '']">
                  <xsl:variable name="text" select="normalize-space(.)"/>
                  <xsl:if test="not(preceding::*[count(. | $names) = count($names)][normalize-space(.) = $text])">
                    <div><xsl:value-of select="$text"/></div>
                  </xsl:if>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:for-each select="*[not(self::partIdent or self::supplyIdent or self::toolIdent or self::itemIdentData or
                  self::toolAlts or self::name or self::shortName or self::vxinfo)]">
                  <xsl:call-template name="labelledFields"/>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- The values below a field, one line each: an element's text or a data
       attribute after its label; a reference to an enterprise under the
       kind of enterprise it names. -->
  <xsl:template name="labelledFields">
    <xsl:for-each select="descendant-or-self::*[not(self::vxinfo or self::vxlink)]">
      <xsl:variable name="text" select="normalize-space(text())"/>
      <xsl:choose>
        <xsl:when test="self::enterpriseRef">
          <div>
            <xsl:call-template name="fieldName">
              <xsl:with-param name="name" select="concat(@enterpriseRefType, substring('enterpriseRef', 1, 13 * not(@enterpriseRefType)))"/>
            </xsl:call-template>
            <xsl:value-of select="concat(': ', @manufacturerCodeValue)"/>
          </div>
        </xsl:when>
        <xsl:otherwise>
          <xsl:if test="$text != ''">
            <div>
              <xsl:call-template name="fieldName"/>
              <xsl:value-of select="concat(': ', $text)"/>
              <xsl:for-each select="@unitOfMeasure | @quantityUnitOfMeasure"><xsl:value-of select="concat(' ', .)"/></xsl:for-each>
            </div>
          </xsl:if>
          <xsl:for-each select="@*[not(starts-with(name(), 'vx') or starts-with(name(), 'xlink:') or name() = 'id' or
            name() = 'applicRefId' or name() = 'changeMark' or name() = 'changeType' or name() = 'reasonForUpdateRefIds' or
            name() = 'unitOfMeasure' or name() = 'quantityUnitOfMeasure')]">
            <div>
              <xsl:call-template name="fieldName"><xsl:with-param name="name" select="name()"/></xsl:call-template>
              <xsl:text>: </xsl:text>
              <xsl:call-template name="codeText"><xsl:with-param name="code" select="."/></xsl:call-template>
            </div>
          </xsl:for-each>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Functional and physical areas: the system code that tells them apart, the name, the areas below. -->
  <xsl:template match="functionalPhysicalAreaRepository">
    <div class="TableBlock">
      <div class="TabTitle"><xsl:value-of select="$wAreas"/></div>
      <table class="TabFrame">
        <colgroup><col width="3"/><col width="5"/><col width="4"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wSystemCode"/></th>
            <th class="CellHead"><xsl:value-of select="$wName"/></th>
            <th class="CellHead"><xsl:value-of select="$wAreasBelow"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="functionalPhysicalAreaSpec">
            <tr>
              <td class="CellRule">
                <xsl:call-template name="applicLine"/>
                <xsl:apply-templates select="functionalPhysicalAreaIdent" mode="systemCode"/>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:for-each select="*[not(self::functionalPhysicalAreaIdent or self::functionalPhysicalAreaRefGroup or
                  self::vxinfo)][normalize-space(.) != '']">
                  <div><xsl:value-of select="normalize-space(.)"/></div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
              <td class="CellRule">
                <xsl:for-each select="functionalPhysicalAreaRefGroup/functionalPhysicalAreaRef">
                  <div><xsl:apply-templates select="." mode="systemCode"/></div>
                </xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>
  <!-- A system code as a module code writes it: "AAA D00-00-00" (system,
       subsystem and sub-subsystem, assembly), as far as it goes. -->
  <xsl:template match="*" mode="systemCode">
    <xsl:value-of select="normalize-space(concat(@systemDiffCode, ' ', @systemCode))"/>
    <xsl:if test="@subSystemCode"><xsl:value-of select="concat('-', @subSystemCode, @subSubSystemCode)"/></xsl:if>
    <xsl:if test="@assyCode"><xsl:value-of select="concat('-', @assyCode)"/></xsl:if>
  </xsl:template>

  <!-- Warnings and cautions: the identifier modules cite, then the text. -->
  <xsl:template match="warningRepository | cautionRepository">
    <div class="TableBlock">
      <table class="TabFrame">
        <colgroup><col width="3"/><col width="9"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wIdentifier"/></th>
            <th class="CellHead">
              <xsl:choose>
                <xsl:when test="self::warningRepository"><xsl:value-of select="$wWarning"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$wCaution"/></xsl:otherwise>
              </xsl:choose>
            </th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="warningSpec | cautionSpec">
            <tr>
              <td class="CellRule">
                <xsl:value-of select="concat(warningIdent/@warningIdentNumber | cautionIdent/@cautionIdentNumber, ' ')"/>
              </td>
              <td class="CellRule">
                <xsl:call-template name="applicLine"/>
                <xsl:apply-templates select="*[not(self::warningIdent or self::cautionIdent or self::symbol or self::vxinfo)]"/>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>

  <!-- Applicabilities: the identifier, then the products it names (the
       display text of the applicability it maps to). -->
  <xsl:template match="applicRepository">
    <div class="TableBlock">
      <div class="TabTitle"><xsl:value-of select="$wApplicability"/></div>
      <table class="TabFrame">
        <colgroup><col width="4"/><col width="8"/></colgroup>
        <thead>
          <tr>
            <th class="CellHead"><xsl:value-of select="$wIdentifier"/></th>
            <th class="CellHead"><xsl:value-of select="$wProducts"/></th>
          </tr>
        </thead>
        <tbody>
          <xsl:for-each select="applicSpec">
            <xsl:variable name="applic" select="key('ids', @applicMapRefId)/parent::applic"/>
            <tr>
              <td class="CellRule"><xsl:value-of select="concat(applicSpecIdent/@applicIdentValue, ' ')"/></td>
              <td class="CellRule">
                <xsl:choose>
                  <xsl:when test="normalize-space($applic/displayText) != ''"><xsl:value-of select="normalize-space($applic/displayText)"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="@applicMapRefId"/></xsl:otherwise>
                </xsl:choose>
                <xsl:for-each select="*[not(self::applicSpecIdent or self::vxinfo)]"><xsl:call-template name="labelledFields"/></xsl:for-each>
                <xsl:text> </xsl:text>
              </td>
            </tr>
          </xsl:for-each>
        </tbody>
      </table>
    </div>
  </xsl:template>
</xsl:stylesheet>