<?xml version="1.0" encoding="UTF-8"?>
<!-- Common repositories: the controls and indicators as a table (number,
     figure, key, name, description) and the functional items, circuit
     breakers, zones and access points as tables of number, name and
     description. The other repositories print in the plain form. -->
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
              <td class="CellRule"><xsl:call-template name="nameAndShortName"/><xsl:text> </xsl:text></td>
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
</xsl:stylesheet>
